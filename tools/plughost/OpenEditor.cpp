/*
 * open_ lets effEditClose go out once, whether close is called first or only the destructor runs.
 */
#include "OpenEditor.h"

OpenEditor::OpenEditor(PluginInstance& plugin, void* window, intptr_t display) : plugin_(plugin) {
  plugin_.openEditor(window, display);
}

OpenEditor::~OpenEditor() {
  close();
}

void OpenEditor::close() {
  if (open_) {
    open_ = false;
    plugin_.closeEditor();
  }
}
