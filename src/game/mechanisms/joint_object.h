#pragma once
// The record a rope joint carries as its user data: whether joint drawing should show it.

namespace Tovelk::Game::Model {

class JointObject {
  public:
    explicit JointObject(bool needDraw_) : needDraw(needDraw_) {}
    bool needDraw;
};

}  // namespace Tovelk::Game::Model
