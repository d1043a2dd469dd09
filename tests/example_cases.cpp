/*
 * Splits the case list into lines, checks them in groups of four and stops at the first fault,
 * leaving a message beside the cases accepted so far.
 */
#include "tests/example_cases.h"

#include <fstream>
#include <sstream>

namespace Scanfill {

std::string ExampleCase::name() const {
  const std::string suffix = ".txt";
  return file.ends_with(suffix) ? file.substr(0, file.size() - suffix.size()) : file;
}

ExampleList readExampleList(const std::filesystem::path& path) {
  ExampleList list;
  // Binary mode keeps a CR on Windows too, so the check below can report it.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    list.error = "cannot open " + path.string();
    return list;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Three lines, then a blank line before the next case, or the end of the file.
  for (std::size_t at = 0; at < lines.size(); at += 4) {
    const std::string where = "line " + std::to_string(at + 1) + ": ";
    if (at + 3 > lines.size()) {
      list.error = where + "a case needs three lines: file, title, sentence";
      return list;
    }
    for (std::size_t i = at; i < at + 3; ++i) {
      if (lines[i].empty() || lines[i].find_first_of("\r\t") != std::string::npos) {
        list.error = "line " + std::to_string(i + 1) + ": empty, or holds a tab or a CR";
        return list;
      }
    }
    if (at + 3 < lines.size() && !lines[at + 3].empty()) {
      list.error = "line " + std::to_string(at + 4) + ": a blank line must end the case";
      return list;
    }
    list.cases.push_back({lines[at], lines[at + 1], lines[at + 2]});
  }
  // After seven good lines, an eighth, blank one passes the loop as a separator; only this test
  // rejects it.
  if (lines.empty() || lines.back().empty()) list.error = "no case, or a blank line at the end";
  return list;
}

// The file is read on the first call only; later calls return the same object, error included.
const ExampleList& exampleList() {
  static const ExampleList list = readExampleList(SCANFILL_EXAMPLES "/cases.txt");
  return list;
}

}  // namespace Scanfill
