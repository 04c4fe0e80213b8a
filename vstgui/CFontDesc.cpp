/*
 * Keeps each font description's own copy of its name and creates the process-wide descriptions
 * during static initialisation.
 */
#include "vstgui/CFontDesc.h"

#include <cstring>
#include <new>

namespace VSTGUI {

namespace {

std::unique_ptr<char[]> copyText(const char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  const size_t length = std::strlen(text);
  // A failed allocation gives a null pointer instead of an exception, so the description ends up
  // without a name.
  std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
  if (copy) {
    std::memcpy(copy.get(), text, length + 1);
  }
  return copy;
}

}  // namespace

CFontDesc::CFontDesc(const char* fontName, int32_t fontSize, int32_t fontStyle)
    : name(copyText(fontName)), size(fontSize), style(fontStyle) {}

void CFontDesc::setName(const char* newName) {
  // A null text always replaces the name, clearing it, because the equality test needs both texts.
  if (newName != nullptr && name != nullptr && std::strcmp(newName, name.get()) == 0) {
    return;
  }
  name = copyText(newName);
}

CFontDesc* const kSystemFont = new CFontDesc("Arial", 12);
CFontDesc* const kVeryBigFont = new CFontDesc("Arial", 18);
CFontDesc* const kBigFont = new CFontDesc("Arial", 14);
CFontDesc* const kNormalFont = new CFontDesc("Arial", 12);
CFontDesc* const kSmallFont = new CFontDesc("Arial", 11);
CFontDesc* const kSmallerFont = new CFontDesc("Arial", 10);
CFontDesc* const kVerySmallFont = new CFontDesc("Arial", 9);
CFontDesc* const kSymbolFont = new CFontDesc("Symbol", 13);

}  // namespace VSTGUI
