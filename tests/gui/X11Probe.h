// What a test reads of windows that other clients (a host, the editor) made:
// their place in the window tree, their position on the screen and their
// pixels.
//
// Include after GoogleTest and the project's headers: Xlib's macros spoil
// their names.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "Picture.h"

struct WindowPlace {
  Window parent = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool viewable = false;
};

std::vector<Window> childrenOf(Display* display, Window window);
// Parent, position in the parent, size and map state; all zero when the
// window does not exist.
WindowPlace placeOf(Display* display, Window window);
// The window's top-left corner in screen coordinates.
void screenOrigin(Display* display, Window window, int& x, int& y);
// The window's top-left `width` x `height` pixels; an empty picture when the
// window cannot be read.
Picture grabWindow(Display* display, Window window, int width, int height);
