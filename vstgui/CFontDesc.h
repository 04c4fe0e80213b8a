// A font description: name, size in points and style bits (0 plain), shared
// by reference count. Eight process-wide descriptions exist from the
// library's start on; the system font is every drawing context's default.
//
// Threads: user interface only. The process-wide descriptions are read-only
// after start-up apart from their reference counts.
#pragma once

#include <cstdint>
#include <memory>

#include "vstgui/CBaseObject.h"

namespace VSTGUI {

class CFontDesc : public CBaseObject {
 public:
  // The name is copied; null gives a description without a name.
  CFontDesc(const char* name, int32_t size, int32_t style = 0);

  // Keeps the stored name when the text equals it; otherwise stores a copy
  // of the text (or no name for null).
  void setName(const char* name);
  // The stored name, or null when there is none.
  const char* getName() const { return name.get(); }

  int32_t getSize() const { return size; }
  void setSize(int32_t newSize) { size = newSize; }
  int32_t getStyle() const { return style; }
  void setStyle(int32_t newStyle) { style = newStyle; }

 private:
  std::unique_ptr<char[]> name;
  int32_t size;
  int32_t style;
};

// The process-wide descriptions, each with one reference of its own that is
// never given back: a host may still call into the library while it unloads.
extern CFontDesc* const kSystemFont;     // "Arial" 12
extern CFontDesc* const kVeryBigFont;    // "Arial" 18
extern CFontDesc* const kBigFont;        // "Arial" 14
extern CFontDesc* const kNormalFont;     // "Arial" 12
extern CFontDesc* const kSmallFont;      // "Arial" 11
extern CFontDesc* const kSmallerFont;    // "Arial" 10
extern CFontDesc* const kVerySmallFont;  // "Arial" 9
extern CFontDesc* const kSymbolFont;     // "Symbol" 13

}  // namespace VSTGUI
