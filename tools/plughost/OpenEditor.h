// A plug-in's editor open in a window of the host: effEditOpen on
// construction, effEditClose when closed or destroyed, whichever comes first,
// so that the editor is closed before the host's window goes away even when
// the host fails half-way.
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

  // effEditOpen's answer. Hosts do not rely on it: many editors answer 0
  // although they opened.
  intptr_t answer() const { return answer_; }
  void idle() { plugin_.idleEditor(); }
  void close();

 private:
  PluginInstance& plugin_;
  intptr_t answer_;
  bool open_ = true;
};
