// editor_picture_check ARTWORK_FOLDER PICTURE.png V0 ... V7
//
// Compares a screenshot of the editor with the picture that the artwork and
// the layout give for the eight parameter values V0 to V7. Exit status 0 when
// they are equal, 1 with the difference on standard error when not, 2 for a
// command line it does not understand. The Windows GUI test runs it under
// Wine on the test host's screenshot.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "EditorArtwork.h"
#include "Picture.h"
#include "tests/plughost/PngPicture.h"

namespace {

constexpr int kFixedArguments = 3;

bool parseValues(char** arguments, EditorValues& values) {
  for (size_t index = 0; index < values.size(); ++index) {
    char* end = nullptr;
    values[index] = std::strtof(arguments[index], &end);
    if (end == arguments[index] || *end != '\0') {
      return false;
    }
  }
  return true;
}

Picture pictureOf(const PngPicture& png) {
  Picture picture(png.width(), png.height());
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      const Rgb rgb = png.pixel(x, y);
      picture.set(x, y, uint32_t{rgb.red} << 16 | uint32_t{rgb.green} << 8 | rgb.blue);
    }
  }
  return picture;
}

}  // namespace

int main(int count, char** arguments) {
  EditorValues values{};
  if (count != kFixedArguments + kNumParameters ||
      !parseValues(arguments + kFixedArguments, values)) {
    std::fprintf(stderr, "usage: editor_picture_check ARTWORK_FOLDER PICTURE.png V0 ... V7\n");
    return 2;
  }
  try {
    const Picture expected = EditorArtwork(arguments[1]).editor(values);
    const Picture seen = pictureOf(PngPicture(arguments[2]));
    const std::string difference = describeDifference(seen, expected);
    if (!difference.empty()) {
      std::fprintf(stderr, "%s: %s\n", arguments[2], difference.c_str());
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
