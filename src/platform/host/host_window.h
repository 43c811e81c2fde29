#pragma once
// What the desktop host needs from the window backend (host/sdl/, host/web/).
#include <string>

namespace engine {

class DesktopHost;

// While a full-screen ad or a page covers the game, the clicks and key presses are the native side's (as
// on the phone, where they go to another activity). Runs at the start of a frame before the window handles
// its events, and takes only presses: releases still reach the controls so that no key stays held.
void FeedCoveringInput(DesktopHost& host);
// "moveTaskToBack": the window goes out of the way.
void MinimizeWindow();
// Each analytics line as it is stored (the browser also shows it in its console).
void EchoAnalytics(const std::string& line);

}  // namespace engine
