// What other X clients do to a host's window: a window manager asking it to
// close (WM_DELETE_WINDOW), or any client destroying it. Each call opens a
// connection to `display`, makes its request, waits until the server has
// handled it and disconnects.
#pragma once

#include <string>

// Both throw std::runtime_error when the display cannot be reached.
void askWindowToClose(const std::string& display, unsigned long window);
void destroyWindow(const std::string& display, unsigned long window);
