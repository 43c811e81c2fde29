-- Headless: no window, no drawing, only the physics the comparison times.
function love.conf(t)
  t.window = false
  t.modules.graphics = false
  t.modules.window = false
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
end
