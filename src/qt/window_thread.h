#pragma once

#include <QObject>

#include <memory>

#include "shell/window_handover.h"

// The handover of workers' operations to the window's thread, woken through the toolkit's
// event queue: a queued call to a dispatcher that lives on the window's thread as a child of
// the window. The window must close the handover before it goes.
std::shared_ptr<WindowHandover> MakeWindowHandover(QObject& window);
