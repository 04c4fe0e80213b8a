/*
 * Runs the demo. It checks that the plug-in has every parameter the settings name, creates the
 * output folder and saves the synthesized signal as input.wav. It then renders that signal once
 * per setting, with a new RenderJob each time, and saves each result. Every file written is
 * printed with its peak, and all of them are 32-bit float WAV at the demo rate.
 */
#include "DemoCommand.h"

#include <sndfile.h>

#include <filesystem>
#include <iomanip>
#include <iostream>

#include "AudioFile.h"
#include "DemoSignal.h"
#include "LevelText.h"
#include "LoadedPlugin.h"
#include "RenderJob.h"
#include "ToolError.h"
#include "UsageError.h"

namespace {

// 32-bit float keeps the levels of settings that go above full scale.
constexpr int kDemoFormat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
constexpr int32_t kDemoBlockSize = 512;

// Left-aligned in 40 columns so that the peaks line up; a longer path pushes its peak further
// right.
void report(const std::string& path, const AudioFile& file) {
  std::cout << std::left << std::setw(40) << path << "  peak "
            << levelText(file.samples().peakDbfs()) << '\n';
}

}  // namespace

DemoCommand::DemoCommand(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) {
    throw UsageError("demo needs PLUGIN OUTDIR");
  }
  pluginPath_ = arguments[0];
  directory_ = arguments[1];
}

// Built again on each call; checkParameters and run both iterate it, so they check and render the
// same list.
std::vector<DemoCommand::Setting> DemoCommand::settings() {
  return {
      {"clean", {}},
      {"drive", {{"Drive", 1.0f}}},
      {"drive-overdrive", {{"Drive", 1.0f}, {"Overdrive", 1.0f}}},
      {"low-high-boost", {{"Low Boost", 1.0f}, {"High Boost", 1.0f}}},
  };
}

void DemoCommand::run() const {
  // Parameters are checked before the folder is made or any file written, so a missing parameter
  // leaves the disk untouched.
  checkParameters();
  prepareDirectory();
  const AudioFile input(DemoSignal::synthesize(), DemoSignal::kSampleRate, kDemoFormat);
  input.save(pathOf("input"));
  report(pathOf("input"), input);
  for (const auto& setting : settings()) {
    RenderSettings render;
    render.parameters = setting.parameters;
    render.blockSize = kDemoBlockSize;
    // The block size matches the one checkParameters loaded the plug-in with.
    const AudioFile output = RenderJob(pluginPath_, render).run(input);
    output.save(pathOf(setting.name));
    report(pathOf(setting.name), output);
  }
}

// Fails before anything is written when the plug-in lacks a parameter.
void DemoCommand::checkParameters() const {
  // Loaded only to look up names, at the demo's rate and block size; it goes when this method
  // returns.
  LoadedPlugin plugin(pluginPath_, DemoSignal::kSampleRate, kDemoBlockSize);
  for (const auto& setting : settings()) {
    for (const auto& parameter : setting.parameters) {
      parameter.resolveIndex(plugin.instance());
    }
  }
}

void DemoCommand::prepareDirectory() const {
  std::error_code error;
  // The error_code form does not throw. Success is judged by is_directory, which also catches a
  // path that exists as a file, and the message is added only when creation reported an error.
  std::filesystem::create_directories(directory_, error);
  if (!std::filesystem::is_directory(directory_)) {
    throw ToolError("cannot create output folder " + directory_ +
                    (error ? ": " + error.message() : ""));
  }
}

std::string DemoCommand::pathOf(const std::string& name) const {
  // For example, folder "out" and name "drive" give out/drive.wav.
  return (std::filesystem::path(directory_) / (name + ".wav")).string();
}
