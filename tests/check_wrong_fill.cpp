// A student's scan-line fill, as --hunt meets them, each wrong in one way the way students are:
// it reads data.txt in the working folder and prints the trace of its fill, as --trace does,
// but
//   round    rounds each span's ends to the nearest whole number instead of truncating them;
//   twice    keeps every crossing of a row, a vertex where two edges meet counted twice;
//   crash    pairs a row's crossings without looking for the last one's pair: a row with an odd
//            number of them reads past its end, and it crashes there (having said so on
//            standard error);
//   hang     loops for ever on a horizontal edge, whose slope it divides by zero;
//   silent   prints nothing.
// Otherwise it fills as the rules have it (the edges shortened, the rows scanned, the outline),
// for the polygons --hunt makes; it reads numbers more loosely than the program, with strtod.
// It writes with the C library in text mode, so that on Windows its lines end in CR LF.
//
// usage: check_wrong_fill round|twice|crash|hang|silent
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Edge {
  double x1, y1, x2, y2, k;
};

int truncated(double v) {
  if (v >= 2147483648.0) return INT_MAX;
  if (v <= -2147483649.0) return INT_MIN;
  return static_cast<int>(v);
}

std::vector<Edge> readEdges(bool& horizontal) {
  std::vector<Edge> edges;
  std::FILE* file = std::fopen("data.txt", "rb");
  if (file == nullptr) return edges;
  std::string text;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
    text.append(block, got);
  std::fclose(file);
  const char* p = text.c_str();
  for (;;) {
    double v[4];
    int read = 0;
    for (; read < 4; ++read) {
      char* end = nullptr;
      v[read] = std::strtod(p, &end);
      if (end == p) break;
      p = end;
    }
    if (read < 4) break;
    if (*p != '\0') ++p;
    if (v[1] == v[3]) {
      horizontal = true;
      continue;
    }
    edges.push_back({v[0], v[1], v[2], v[3], (v[0] - v[2]) / (v[1] - v[3])});
  }
  return edges;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "silent") return 0;
  bool horizontal = false;
  std::vector<Edge> edges = readEdges(horizontal);
  if (mode == "hang" && horizontal) {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  std::printf("clear\n");
  double first = INFINITY, last = -INFINITY;
  for (Edge& e : edges) {
    e.y1 = e.y1 - 1.0;
    e.x1 = ((e.k * e.y1) - (e.k * e.y2)) + e.x2;
    if (e.y1 >= e.y2) {
      first = std::fmin(first, e.y2);
      last = std::fmax(last, e.y1);
    }
  }
  // No edge takes part (first and last still infinite): no row, and nothing cast from infinity.
  const bool rows = first <= last;
  const long long top = rows ? static_cast<long long>(std::fmax(0.0, std::ceil(first))) : 1;
  const long long bottom =
      rows ? static_cast<long long>(std::fmin(2147483647.0, std::floor(last))) : 0;
  for (long long y = top; y <= bottom; ++y) {
    std::multiset<double> crossings;
    for (const Edge& e : edges) {
      const double row = static_cast<double>(y);
      if (!(e.y2 <= row && row <= e.y1)) continue;
      const double x = ((e.k * row) - (e.k * e.y1)) + e.x1;
      if (std::isnan(x)) continue;
      if (mode == "twice" || crossings.count(x) == 0) crossings.insert(x);
    }
    std::vector<double> values(crossings.begin(), crossings.end());
    const auto end = [&mode](double v) {
      return mode == "round" ? truncated(std::round(v)) : truncated(v);
    };
    for (std::size_t i = 0; i < values.size(); i += 2) {
      if (i + 1 == values.size()) {
        if (mode != "crash") break;
        std::fprintf(stderr, "row %lld: a crossing without its pair\n", y);
        std::fflush(stderr);
        volatile int* nowhere = nullptr;
        *nowhere = 1;
      }
      std::printf("line %d %lld %d %lld\nsleep 10\n", end(values[i]), y, end(values[i + 1]), y);
    }
  }
  for (const Edge& e : edges) {
    if (std::isnan(e.x1) || std::isnan(e.y1) || std::isnan(e.x2) || std::isnan(e.y2)) continue;
    std::printf("line %d %d %d %d\n", truncated(e.x1), truncated(e.y1), truncated(e.x2),
                truncated(e.y2));
  }
  return 0;
}
