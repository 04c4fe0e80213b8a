// What every plughost test needs: the paths of the tool and the test
// plug-ins, a temporary folder and a way to run the tool.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "TempFolder.h"

inline const std::string kPlughost = PLUGHOST_PATH;
// One input, two outputs, "Left Gain" and "Right Gain", entry point main only.
inline const std::string kFakeGain = FAKE_GAIN_PLUGIN;
// Two in, two out, double precision, "Drive" ... "High Boost", VSTPluginMain only.
inline const std::string kFakeSwitches = FAKE_SWITCH_PLUGIN;
inline const std::string kNotAPlugin = NOT_A_PLUGIN;

// True when one whole line of `text` matches the regular expression.
inline bool hasLine(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex("(^|\n)" + pattern + "(\n|$)"));
}

class PlughostFixture : public ::testing::Test {
 protected:
  ProcessResult plughost(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {}) const {
    return runProcess(kPlughost, arguments, environment);
  }

  std::string path(const std::string& name) const { return folder_.path(name); }

 private:
  TempFolder folder_;
};
