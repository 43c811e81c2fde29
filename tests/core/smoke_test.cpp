/*
 * Builds against the engine and expects an unused World to be empty.
 */
#include <gtest/gtest.h>
#include "platform/scene/world.h"
TEST(Smoke, Builds) { EXPECT_EQ(engine::World::Get().objectCount(), 0u); }
