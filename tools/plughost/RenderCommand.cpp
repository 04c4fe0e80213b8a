/*
 * Parses the arguments of the render command and runs it. The constructor walks the words once:
 * each word starting with "--" goes to parseOption, and every other word is taken as a path.
 * Exactly three paths are required, in the order plug-in, input file, output file. run loads the
 * input, hands the plug-in path and the collected settings to a RenderJob, saves the result, then
 * prints the job's notes and a summary line.
 */
#include "RenderCommand.h"

#include <cstdlib>
#include <iostream>

#include "LevelText.h"
#include "OptionValue.h"
#include "UsageError.h"

namespace {

constexpr long kLargestBlock = 1L << 20;

int32_t parseBlockSize(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // end must sit on the terminator, so trailing text fails: "512x" stops at 'x'. An overflowing
  // number comes back from strtol as LONG_MAX, which is above kLargestBlock and fails too, and "0"
  // is below 1.
  if (text.empty() || *end != '\0' || value < 1 || value > kLargestBlock) {
    throw UsageError("--block: '" + text + "' is not a block size from 1 to " +
                     std::to_string(kLargestBlock));
  }
  return static_cast<int32_t>(value);
}

}  // namespace

RenderCommand::RenderCommand(const std::vector<std::string>& arguments) {
  for (size_t position = 0; position < arguments.size(); ++position) {
    // rfind from position 0 only matches at the start, so this just tests whether the word begins
    // with "--".
    if (arguments[position].rfind("--", 0) == 0) {
      parseOption(arguments, position);
    } else {
      paths_.push_back(arguments[position]);
    }
  }
  if (paths_.size() != 3) {
    throw UsageError("render needs PLUGIN IN.wav OUT.wav, got " + std::to_string(paths_.size()) +
                     " paths");
  }
}

// position is a reference, so an option that reads its value through optionValue can move the
// constructor's loop past that value.
void RenderCommand::parseOption(const std::vector<std::string>& arguments, size_t& position) {
  const std::string& option = arguments[position];
  if (option == "--set") {
    settings_.parameters.push_back(ParameterAssignment::parse(optionValue(arguments, position)));
  } else if (option == "--block") {
    settings_.blockSize = parseBlockSize(optionValue(arguments, position));
  } else if (option == "--double") {
    settings_.precision = Precision::Double;
  } else {
    throw UsageError("render: unknown option " + option);
  }
}

void RenderCommand::run() const {
  const AudioFile input = AudioFile::load(paths_[1]);
  RenderJob job(paths_[0], settings_);
  const AudioFile output = job.run(input);
  output.save(paths_[2]);
  for (const auto& note : job.notes()) {
    std::cout << note << '\n';
  }
  std::cout << "wrote " << paths_[2] << ": " << output.samples().frameCount() << " frames, "
            << output.samples().channelCount() << " channels, " << output.sampleRate() << " Hz, "
            << output.formatName() << ", peak " << levelText(output.samples().peakDbfs()) << '\n';
}
