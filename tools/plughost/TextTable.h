// Rows of text cells printed in aligned columns, two spaces apart. Columns
// listed as right-aligned (numbers) are padded on the left.
#pragma once

#include <ostream>
#include <set>
#include <string>
#include <vector>

class TextTable {
 public:
  explicit TextTable(std::set<size_t> rightAlignedColumns = {});

  void addRow(std::vector<std::string> cells);
  void print(std::ostream& out, const std::string& indent) const;

 private:
  std::vector<size_t> columnWidths() const;

  std::set<size_t> rightAligned_;
  std::vector<std::vector<std::string>> rows_;
};
