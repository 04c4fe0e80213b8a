// The process-wide start of the graphics library, counted by reference.
// Bitmaps and frames enter it when they are made and leave it when they are
// destroyed: the first entry starts the library, the last leave stops it. At
// most one exists at a time; it may come and go several times.
//
// Threads: user interface only; nothing is locked.
#pragma once

#include <cstdint>

#include "vstgui/CBaseObject.h"

namespace VSTGUI {

class GDIPlusGlobals : public CBaseObject {
 public:
  // Retains the running instance, or makes one and starts the library.
  static void enter();
  // Releases the running instance; the last release stops the library.
  static void leave();
  // The running instance, or null while the library is stopped.
  static GDIPlusGlobals* get() { return instance; }

 private:
  GDIPlusGlobals();
  ~GDIPlusGlobals() override;

  static GDIPlusGlobals* instance;
  uintptr_t token;
};

}  // namespace VSTGUI
