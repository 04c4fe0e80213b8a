/*
 * Out-of-line bodies of the editor interface's virtual operations, which an editor overrides as it
 * needs.
 */
#include "vstgui/VSTGUIEditorInterface.h"

namespace VSTGUI {

void VSTGUIEditorInterface::throttledIdle() {}

int32_t VSTGUIEditorInterface::getKnobMode() const {
  return 0;
}

void VSTGUIEditorInterface::beginEdit(int32_t) {}

void VSTGUIEditorInterface::endEdit(int32_t) {}

VSTGUIEditorInterface::~VSTGUIEditorInterface() = default;

}  // namespace VSTGUI
