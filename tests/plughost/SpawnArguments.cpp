/*
 * Copies the program, the arguments and the environment into string members, with the extra
 * entries before those of environ. The null-terminated pointer arrays are built into them last,
 * once no string can move again.
 */
#include "SpawnArguments.h"

extern char** environ;

namespace {

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) {
    // Pointers into the strings' own buffers, valid only while the vectors stay unchanged.
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

SpawnArguments::SpawnArguments(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment)
    : argumentTexts_{program}, environmentTexts_(environment) {
  argumentTexts_.insert(argumentTexts_.end(), arguments.begin(), arguments.end());
  for (char** entry = environ; *entry != nullptr; ++entry) {
    environmentTexts_.emplace_back(*entry);
  }
  argv_ = pointersTo(argumentTexts_);
  envp_ = pointersTo(environmentTexts_);
}
