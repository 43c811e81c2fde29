#pragma once
// The desktop host's banner, ad cards and pages, drawn over the game when there is a window.

namespace engine {

// Creates the overlay's persistent objects and camera; call once a window exists.
void CreateHostOverlay();

}  // namespace engine
