// Writes a picture as an 8-bit RGB PNG file with libpng.
//
// Threads: any thread.
#pragma once

#include <string>

#include "RgbImage.h"

// Throws ToolError when the file cannot be written.
void writePngFile(const std::string& path, const RgbImage& image);
