// A plug-in's editor open in a window of the host: effEditOpen on
// construction, effEditClose when closed or destroyed, whichever comes first,
// so that the editor is closed before the host's window goes away even when
// the host fails half-way. effEditOpen's answer is not looked at, as hosts do
// not: many editors answer 0 although they opened.
//
// Threads: the user-interface thread.
#pragma once

#include <cstdint>

#include "PluginInstance.h"

class OpenEditor {
 public:
  OpenEditor(PluginInstance& plugin, void* window, intptr_t display);
  ~OpenEditor();
  OpenEditor(const OpenEditor&) = delete;
  OpenEditor& operator=(const OpenEditor&) = delete;

  void idle() { plugin_.idleEditor(); }
  void close();

 private:
  PluginInstance& plugin_;
  bool open_ = true;
};
