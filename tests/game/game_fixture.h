#pragma once
// A clean engine with a throw-away preferences file for the game's logic tests.
#include "support/engine_fixture.h"

class GameTest : public support::EngineTest {
  protected:
    GameTest() : EngineTest("game") {}
};
