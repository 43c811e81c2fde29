# The duel with all three stars: the boss beaten, the captive freed and touched; winning the last level saves
# its stars, leaves the progress key alone and returns to the main menu by itself.
set(STARS_L20 "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAADAAAA")
glomper_level_run(Level20 ${REPLAY_DIR}/Level20.replay "scene=Main;prefs.ARRAY_STAR_LEVEL_KEY.string=${STARS_L20}")
