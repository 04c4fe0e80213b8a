// What the editor window tests compare: pictures as 0xRRGGBB per pixel, row
// by row, and the one that an editor's frame draws off-screen. Call from the
// user-interface thread.
#pragma once

#include <cstdint>
#include <vector>

#include "vstgui/CFrame.h"

using Picture = std::vector<uint32_t>;

// The frame's area (0, 0, width, height) drawn into an off-screen bitmap of
// that size.
Picture offscreenPicture(VSTGUI::CFrame& frame, int width, int height);
