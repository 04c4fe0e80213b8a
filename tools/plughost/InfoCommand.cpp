/*
 * Implements plughost info. The constructor accepts exactly one argument that does not start with
 * "--". run loads the plug-in and prints its path and entry point, then three tables in order: the
 * record's raw fields, the identity read through the dispatcher, and every parameter with its
 * name, label, display text and value. Flag bits and categories become words through fixed tables.
 */
#include "InfoCommand.h"

#include <array>
#include <cstdio>
#include <iostream>

#include "CodeText.h"
#include "LoadedPlugin.h"
#include "TextTable.h"
#include "UsageError.h"

namespace {

// Handed to the host callback; info never starts processing, so the plug-in sees these values only
// if it asks the host for them.
constexpr double kInfoSampleRate = 44100.0;
constexpr int32_t kInfoBlockSize = 512;

struct FlagName {
  int32_t bit;
  const char* name;
};

constexpr std::array<FlagName, 11> kFlagNames{{
    {effFlagsHasEditor, "HasEditor"},
    {effFlagsHasClip, "HasClip"},
    {effFlagsHasVu, "HasVu"},
    {effFlagsCanMono, "CanMono"},
    {effFlagsCanReplacing, "CanReplacing"},
    {effFlagsProgramChunks, "ProgramChunks"},
    {effFlagsIsSynth, "IsSynth"},
    {effFlagsNoSoundInStop, "NoSoundInStop"},
    {effFlagsExtIsAsync, "ExtIsAsync"},
    {effFlagsExtHasBuffer, "ExtHasBuffer"},
    {effFlagsCanDoubleReplacing, "CanDoubleReplacing"},
}};

// Indexed by the category number the plug-in returns; 0 through 11 have names here.
constexpr std::array<const char*, 12> kCategoryNames{
    "unknown",     "effect",          "synth",       "analysis",        "mastering", "spatializer",
    "room effect", "surround effect", "restoration", "offline process", "shell",     "generator"};

std::string flagWords(int32_t flags) {
  std::string words;
  // Starts with every bit set in flags and loses each named one, leaving only the bits the table
  // does not know.
  int32_t unnamed = flags;
  for (const auto& flag : kFlagNames) {
    if ((flags & flag.bit) != 0) {
      words += (words.empty() ? "" : ", ") + std::string(flag.name);
      unnamed &= ~flag.bit;
    }
  }
  if (unnamed != 0) {
    // Named flags come first in table order, then the leftovers: HasEditor plus one unknown bit
    // reads "HasEditor, other bits " followed by that bit in hex.
    words += (words.empty() ? "other bits " : ", other bits ") + hexText(unnamed);
  }
  return words.empty() ? "none" : words;
}

std::string categoryText(intptr_t category) {
  // The range is checked before indexing: category 11 prints "11 (generator)", and 12 or -1 prints
  // "(not a known category)".
  const bool known = category >= 0 && static_cast<size_t>(category) < kCategoryNames.size();
  return std::to_string(category) + " (" +
         (known ? kCategoryNames[static_cast<size_t>(category)] : "not a known category") + ")";
}

std::string floatText(double value) {
  char text[32];
  // %.6g keeps at most six significant digits: 0.5 prints as 0.5, and 0.123456789 as 0.123457.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

void printSection(std::ostream& out, const std::string& title, const TextTable& table) {
  out << '\n' << title << '\n';
  table.print(out, "  ");
}

}  // namespace

InfoCommand::InfoCommand(const std::vector<std::string>& arguments) {
  // rfind at position 0 tests for a leading "--", so an option given in place of the path is a
  // usage error and is not taken as a file name.
  if (arguments.size() != 1 || arguments[0].rfind("--", 0) == 0) {
    throw UsageError("info needs exactly one argument: PLUGIN");
  }
  pluginPath_ = arguments[0];
}

void InfoCommand::run() const {
  // The plug-in stays open while all three sections print, and it is closed when plugin leaves
  // scope.
  LoadedPlugin plugin(pluginPath_, kInfoSampleRate, kInfoBlockSize);
  std::cout << "plug-in      " << pluginPath_ << '\n'
            << "entry point  " << plugin.library().entryName() << '\n';
  printRecord(std::cout, plugin.instance().record());
  printIdentity(std::cout, plugin.instance());
  printParameters(std::cout, plugin.instance());
}

void InfoCommand::printRecord(std::ostream& out, const AEffect& record) {
  TextTable table;
  table.addRow({"magic", hexText(record.magic) + " " + fourCharacterText(record.magic)});
  table.addRow({"numPrograms", std::to_string(record.numPrograms)});
  table.addRow({"numParams", std::to_string(record.numParams)});
  table.addRow({"numInputs", std::to_string(record.numInputs)});
  table.addRow({"numOutputs", std::to_string(record.numOutputs)});
  table.addRow({"flags", hexText(record.flags) + " (" + flagWords(record.flags) + ")"});
  table.addRow({"initialDelay", std::to_string(record.initialDelay)});
  table.addRow({"ioRatio", floatText(record.ioRatio)});
  table.addRow({"uniqueID", fourCharacterText(record.uniqueID) + " " + hexText(record.uniqueID)});
  table.addRow({"version", std::to_string(record.version)});
  printSection(out, "record", table);
}

void InfoCommand::printIdentity(std::ostream& out, const PluginInstance& plugin) {
  TextTable table;
  table.addRow({"effect name", plugin.effectName()});
  table.addRow({"vendor", plugin.vendorName()});
  table.addRow({"product", plugin.productName()});
  table.addRow({"vendor version", std::to_string(plugin.vendorVersion())});
  table.addRow({"VST version", std::to_string(plugin.vstVersion())});
  table.addRow({"category", categoryText(plugin.category())});
  table.addRow({"program", plugin.programName()});
  printSection(out, "identity", table);
}

void InfoCommand::printParameters(std::ostream& out, const PluginInstance& plugin) {
  TextTable table({0, 4});
  table.addRow({"index", "name", "label", "display", "value"});
  // One row per index below numParams; a plug-in with no parameters prints only the header row.
  for (int32_t index = 0; index < plugin.parameterCount(); ++index) {
    table.addRow({std::to_string(index), plugin.parameterName(index), plugin.parameterLabel(index),
                  plugin.parameterDisplay(index), floatText(plugin.parameter(index))});
  }
  printSection(out, "parameters", table);
}
