#include "cli/hunt_cases.h"

#include <algorithm>
#include <utility>

#include "fill/number_text.h"
#include "window/drawing_area.h"

namespace Scanfill {
namespace {

// SplitMix64: a small generator whose every output is fixed by its state, on every system
// (the standard library's distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t state) : state_(state) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from 0 to n - 1; the bias of the remainder is far below what matters here.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // True once in `times`.
  bool once(int times) { return below(times) == 0; }

 private:
  std::uint64_t state_;
};

struct Vertex {
  double x;
  double y;
};

}  // namespace

std::vector<HuntCase> taughtCases() {
  const std::string_view examples = "examples/";
  const std::string_view list = "examples/cases.txt";
  std::vector<HuntCase> shelf;
  std::vector<CarriedFile> others;
  for (const CarriedFile& file : carriedFiles()) {
    if (file.name != list) others.push_back(file);
  }
  // The list: three lines a case, its file, its title and its sentence, and a blank line after.
  for (const CarriedFile& file : carriedFiles()) {
    if (file.name != list) continue;
    std::vector<std::string_view> lines;
    for (std::string_view rest = file.bytes; !rest.empty();) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      lines.push_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    for (std::size_t at = 0; at + 3 <= lines.size(); at += 4) {
      const std::string name = std::string(examples) + std::string(lines[at]);
      const auto found = std::find_if(others.begin(), others.end(),
                                      [&name](const CarriedFile& f) { return f.name == name; });
      if (found == others.end()) continue;
      shelf.push_back({name, std::string(found->bytes), std::string(lines[at + 1]),
                       std::string(lines[at + 2])});
      others.erase(found);
    }
  }
  // Examples the list leaves out, then the golden files.
  const auto isExample = [&](const CarriedFile& f) { return f.name.starts_with(examples); };
  std::stable_sort(others.begin(), others.end(), [&](const CarriedFile& a, const CarriedFile& b) {
    if (isExample(a) != isExample(b)) return isExample(a);
    if (a.bytes.size() != b.bytes.size()) return a.bytes.size() < b.bytes.size();
    return a.name < b.name;
  });
  for (const CarriedFile& file : others) {
    shelf.push_back({std::string(file.name), std::string(file.bytes), "", ""});
  }
  return shelf;
}

std::string madePolygon(std::uint64_t seed, std::uint64_t index) {
  // The case's own generator, from both numbers mixed by the generator itself.
  Random mixer(seed);
  Random random(mixer.next() ^ Random(index).next());
  const int width = kDrawingAreaSize.Width;
  const int height = kDrawingAreaSize.Height;
  const int count = 3 + random.below(6);
  // A few rows the vertices choose from, so that several share one.
  int rows[5];
  const int rowCount = 2 + random.below(4);
  for (int i = 0; i < rowCount; ++i) rows[i] = random.below(height);
  const bool tenths = random.once(4);
  std::vector<Vertex> vertices;
  for (int i = 0; i < count; ++i) {
    Vertex v{
        static_cast<double>(random.below(width)),
        static_cast<double>(random.once(2) ? rows[random.below(rowCount)] : random.below(height))};
    // Now and then right above or below the vertex before: a vertical edge.
    if (i > 0 && random.once(5)) v.x = vertices.back().x;
    if (tenths && random.once(2)) v.x += random.below(10) / 10.0;
    if (tenths && random.once(2)) v.y += random.below(10) / 10.0;
    vertices.push_back(v);
  }
  std::string data;
  for (int i = 0; i < count; ++i) {
    Vertex a = vertices[i];
    Vertex b = vertices[(i + 1) % count];
    if (a.y < b.y) std::swap(a, b);
    data += numberText(a.x) + " " + numberText(a.y) + " " + numberText(b.x) + " " +
            numberText(b.y) + "\n";
  }
  return data;
}

}  // namespace Scanfill
