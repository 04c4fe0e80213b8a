/*
 * Starts the platform graphics library on the first enter and stops it when the single shared
 * instance's last reference is released. The destructor clears the static pointer, so a later
 * enter makes a new instance.
 */
#include "vstgui/GDIPlusGlobals.h"

#include "vstgui/platform/GraphicsStartup.h"

namespace VSTGUI {

GDIPlusGlobals* GDIPlusGlobals::instance = nullptr;

void GDIPlusGlobals::enter() {
  if (instance != nullptr) {
    instance->retain();
    return;
  }
  // The new instance starts the library in its constructor; later enters only retain it.
  instance = new GDIPlusGlobals();
}

void GDIPlusGlobals::leave() {
  if (instance != nullptr) {
    instance->release();
  }
}

GDIPlusGlobals::GDIPlusGlobals() : token(platform::startGraphics()) {}

GDIPlusGlobals::~GDIPlusGlobals() {
  // Cleared before stopping, so from here on get returns null and enter starts the library again.
  instance = nullptr;
  platform::stopGraphics(token);
}

}  // namespace VSTGUI
