/*
 * Collects rows and prints them with each column padded to its widest cell. Widths are computed
 * over all rows at print time, so rows may have different lengths.
 */
#include "TextTable.h"

#include <algorithm>
#include <utility>

TextTable::TextTable(std::set<size_t> rightAlignedColumns)
    : rightAligned_(std::move(rightAlignedColumns)) {}

void TextTable::addRow(std::vector<std::string> cells) {
  rows_.push_back(std::move(cells));
}

std::vector<size_t> TextTable::columnWidths() const {
  std::vector<size_t> widths;
  for (const auto& row : rows_) {
    // widths grows to the longest row seen so far: rows of 2 and 3 cells give 3 widths, and the
    // 2-cell row leaves the third width untouched.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  return widths;
}

void TextTable::print(std::ostream& out, const std::string& indent) const {
  const std::vector<size_t> widths = columnWidths();
  for (const auto& row : rows_) {
    std::string line = indent;
    for (size_t column = 0; column < row.size(); ++column) {
      const std::string padding(widths[column] - row[column].size(), ' ');
      const bool right = rightAligned_.count(column) != 0;
      line += right ? padding + row[column] : row[column] + padding;
      line += column + 1 < row.size() ? "  " : "";
    }
    // Drops the padding after a left-aligned last cell. On a line of spaces only, find_last_not_of
    // gives npos, npos + 1 wraps to 0, and the whole line, indent included, is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}
