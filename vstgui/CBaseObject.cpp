/*
 * Defines release, which deletes the object once its count reaches zero, and a notify that answers
 * 0 to every message.
 */
#include "vstgui/CBaseObject.h"

namespace VSTGUI {

void CBaseObject::release() {
  --nbReference;
  if (nbReference == 0) {
    delete this;
  }
}

int32_t CBaseObject::notify(CBaseObject*, const char*) {
  return 0;
}

}  // namespace VSTGUI
