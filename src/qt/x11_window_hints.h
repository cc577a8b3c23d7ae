#pragma once
// What the window asks of an X11 window manager beyond what the toolkit says for it; nothing
// on any other platform.

#include <functional>

class QWidget;

namespace vt {

// A fixed window offers no maximise button and no resizing: the toolkit always allows both
// in the hints it gives the window manager.
void OfferOnlyMoveMinimiseAndClose(QWidget& window);

// An empty caption stays empty: the toolkit would show the program's name instead.
void KeepEmptyCaptionEmpty(QWidget& window);

// Calls back, on the window's thread and after the toolkit has seen it, each time the window
// manager states the window's frame (which it does only after the window is shown).
void OnFrameStated(QWidget& window, std::function<void()> stated);

}  // namespace vt
