#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Scanfill {

// A data file the program carries, as the source tree holds it: the examples
// (examples/NAME.txt) and the golden data files (tests/data/NAME.txt). Made when the program is
// built (cli/hunt_cases_data.cpp.in).
struct CarriedFile {
  std::string_view name;  // Its path in the source tree.
  std::string_view bytes;
};
const std::vector<CarriedFile>& carriedFiles();

// A case --hunt tries: the bytes of its data.txt, and how a line names it.
struct HuntCase {
  std::string name;
  std::string data;
  // An example's title and what it shows, as examples/cases.txt has them; empty for others.
  std::string title;
  std::string sentence;
};

// The cases that teach, in the order they are tried: the examples in the order of their list,
// examples/cases.txt (with their titles and sentences), then the golden data files, the
// smallest first, so that what a program gets wrong shows on the least that shows it.
std::vector<HuntCase> taughtCases();

// The data file of the polygon made from `seed` for case `index`: the same on every system
// and every run, since it depends on these two numbers alone. A closed polygon of 3 to 8
// vertices in the drawing area, its edges written lower endpoint first as the fill takes them,
// mostly of whole numbers and now and then of tenths; its vertices often share rows, so that
// peaks, valleys, horizontal and vertical edges come up often, where the rules are at play.
std::string madePolygon(std::uint64_t seed, std::uint64_t index);

}  // namespace Scanfill
