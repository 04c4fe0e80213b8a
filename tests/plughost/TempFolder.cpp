/*
 * mkdtemp turns the XXXXXX of a writable copy of the pattern into a new, unique directory. The
 * destructor removes the whole tree and ignores errors, and path() only joins names.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

TempFolder::TempFolder() {
  const std::string pattern =
      (std::filesystem::temp_directory_path() / "plughost-test-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  root_ = name.data();
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::path(const std::string& name) const {
  return root_ + "/" + name;
}
