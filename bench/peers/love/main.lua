-- The peer of bench_peer_worlds: the same worlds in LÖVE's physics (Box2D too), one world:update per frame,
-- timed the same way. Usage: love bench/peers/love [level2.lua]   (the file bench_peer_worlds exports)
-- Prints one line per world: "<name> frame_us <microseconds>".
local FRAMES = 600

local function time_frames(world, frames)
  local t0 = love.timer.getTime()
  for _ = 1, frames do world:update(1 / 60) end
  return (love.timer.getTime() - t0) * 1e6 / frames
end

local function crates(n)
  local world = love.physics.newWorld(0, -9.81, true)
  local floor = love.physics.newBody(world, 0, -1, "static")
  love.physics.newFixture(floor, love.physics.newRectangleShape(200, 1), 1)
  for k = 0, n - 1 do
    local x = -30 + (k % 50) * 1.2
    local y = 1 + math.floor(k / 50) * 1.2 + (k % 3) * 0.1
    local b = love.physics.newBody(world, x, y, "dynamic")
    love.physics.newFixture(b, love.physics.newRectangleShape(0.8, 0.8), 1)
  end
  world:update(1 / 60)
  return world
end

local function level(bodies)
  local world = love.physics.newWorld(0, -9.81, true)
  for _, d in ipairs(bodies) do
    local b = love.physics.newBody(world, d.x, d.y, d.type)
    b:setAngle(d.angle)
    b:setLinearVelocity(d.vx, d.vy)
    b:setAngularVelocity(d.w)
    for _, f in ipairs(d.fixtures) do
      local shape
      if f.kind == "circle" then
        shape = love.physics.newCircleShape(f.cx, f.cy, f.r)
      elseif f.kind == "polygon" and #f.points >= 6 and #f.points <= 16 then
        shape = love.physics.newPolygonShape(unpack(f.points))
      elseif f.kind == "chain" and #f.points >= 4 then
        shape = love.physics.newChainShape(false, unpack(f.points))
      end
      if shape then
        local fx = love.physics.newFixture(b, shape, f.density)
        fx:setFriction(f.friction)
        fx:setRestitution(f.restitution)
        fx:setSensor(f.sensor)
      end
    end
  end
  return world
end

function love.load(args)
  love.physics.setMeter(1)  -- world units, as the game uses them
  if args[1] then
    local chunk = assert(loadfile(args[1]))
    print(string.format("level2 frame_us %.3f", time_frames(level(chunk()), 120)))
  end
  for _, n in ipairs({10, 100, 1000, 5000}) do
    print(string.format("crates%d frame_us %.3f", n, time_frames(crates(n), FRAMES)))
  end
  love.event.quit()
end
