#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Scanfill {

// The cases that teach, as examples/cases.txt lists them, in the order they are shown. The list
// is plain text, three lines a case (its data file's name in examples/, a title, and one
// sentence of what to look for) and a blank line between cases, so that a person reads it as it
// is and a page splits it without a parser.
struct ExampleCase {
  std::string file;  // "bow_tie.txt"
  std::string title;
  std::string sentence;

  // The file's name without ".txt": the name of its golden call log and of its tests.
  std::string name() const;
};

struct ExampleList {
  std::vector<ExampleCase> cases;  // Those read before anything went wrong.
  std::string error;               // Empty when the whole list is laid out as above.
};

// Reads the list at `path`.
ExampleList readExampleList(const std::filesystem::path& path);

// The list in the sources, examples/cases.txt.
const ExampleList& exampleList();

}  // namespace Scanfill
