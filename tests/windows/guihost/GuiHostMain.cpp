// guihost: the Windows test host. Shows a plug-in DLL's editor in a Win32
// window (see Win32EditorSession.h) and prints what plughost gui prints:
//
//   guihost PLUGIN.dll [--screenshot FILE.png] [--seconds N] [--set NAME=VALUE ...]
//
// Exit status: 0 on success, 1 when the work fails, 2 for a command line that
// it does not understand; every failure is one line on stderr.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Win32EditorSession.h"
#include "tools/plughost/EditorPlugin.h"
#include "tools/plughost/GuiArguments.h"
#include "tools/plughost/LoadedPlugin.h"
#include "tools/plughost/UsageError.h"

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int32_t kBlockSize = 512;

void show(const GuiSettings& settings) {
  LoadedPlugin plugin(settings.pluginPath, kSampleRate, kBlockSize);
  prepareForEditor(plugin.instance(), settings);
  Win32EditorSession session(plugin.instance(), plugin.host(), std::cout);
  session.run(settings);
}

}  // namespace

int main(int argc, char** argv) {
  // Lines end in a bare newline, as plughost's do.
  _setmode(_fileno(stdout), _O_BINARY);
  try {
    show(parseGuiArguments("guihost", std::vector<std::string>(argv + 1, argv + argc)));
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "guihost: " << error.what() << '\n';
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "guihost: " << error.what() << '\n';
    return 1;
  }
}
