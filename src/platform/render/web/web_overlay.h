#pragma once
// The performance overlay in the browser: a text panel over the canvas (internal to the web backend).
namespace engine::web {
// Records the frame and, while the overlay is shown, updates its text.
void DrawOverlay();
}  // namespace engine::web
