#include "tests/edge_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <utility>

namespace Scanfill {
namespace {

constexpr int kAreaWidth = 648;
constexpr int kAreaHeight = 392;

void writeEdge(std::ostream& out, double x1, double y1, double x2, double y2) {
  char line[128];
  const int length = std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f\n", x1, y1, x2, y2);
  out.write(line, length);
}

// The raw 64-bit draws are fixed by the standard, unlike the library's distributions, so the
// files come out the same with every standard library. Hundredths of a pixel keep the values
// short and exactly printable.
double hundredths(std::mt19937_64& random, int limit) {
  return static_cast<double>(random() % (static_cast<unsigned long long>(limit) * 100)) / 100.0;
}

}  // namespace

void writeScatteredEdges(std::ostream& out, int count, int rowsTall, unsigned seed) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < count; ++i) {
    const double x1 = hundredths(random, kAreaWidth);
    const double y1 = rowsTall + hundredths(random, kAreaHeight - rowsTall);
    const double drift = hundredths(random, 40) - 20.0;
    const double x2 = std::clamp(x1 + drift, 0.0, kAreaWidth - 0.01);
    writeEdge(out, x1, y1, x2, y1 - rowsTall);
  }
}

void writeCircle(std::ostream& out, int count, double height) {
  const double radius = height / 2;
  const auto vertex = [&](int i) {
    const double angle = 2 * std::numbers::pi * i / count;
    return std::pair(kAreaWidth / 2 + radius * std::sin(angle), radius - radius * std::cos(angle));
  };
  for (int i = 0; i < count; ++i) {
    const auto [xa, ya] = vertex(i);
    const auto [xb, yb] = vertex(i + 1);
    // Lower endpoint first, as every edge that is to be filled must be listed.
    if (ya > yb) {
      writeEdge(out, xa, ya, xb, yb);
    } else {
      writeEdge(out, xb, yb, xa, ya);
    }
  }
}

void writeStackedEdges(std::ostream& out, int count, int rowsTall) {
  for (int i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) * kAreaWidth / count;
    writeEdge(out, x, rowsTall, x + 1.0, 0.0);
  }
}

void writeDeepLimit(std::ostream& out) {
  out << "10 2000000000 20 2100000000\n"
         "100 200 150 50\n"
         "200 200 150 50\n";
}

}  // namespace Scanfill
