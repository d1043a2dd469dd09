#include "cli/hunt_shrink.h"

#include <cmath>
#include <tuple>

#include "fill/keep_alive.h"
#include "fill/number_text.h"
#include "fill/read/byte_source.h"
#include "fill/read/load_edges.h"

namespace Scanfill {
namespace {

std::string numberOf(double value) {
  if (std::isinf(value)) return value > 0 ? "1e999" : "-1e999";
  return numberText(value);
}

// How simple a data file is: fewer records, then fewer characters, then smaller numbers.
using Simplicity = std::tuple<std::size_t, std::size_t, double>;

Simplicity simplicityOf(const Records& records) {
  std::size_t characters = 0;
  double size = 0;
  for (const auto& record : records) {
    for (const double value : record) {
      characters += numberOf(value).size();
      if (std::isfinite(value)) size += std::fabs(value);
    }
  }
  return {records.size(), characters, size};
}

bool degenerate(const Records& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    if (r[0] == r[2] && r[1] == r[3]) return true;
    for (std::size_t j = 0; j < i; ++j) {
      const auto& o = records[j];
      const bool same = r == o || (r[0] == o[2] && r[1] == o[3] && r[2] == o[0] && r[3] == o[1]);
      if (same) return true;
    }
  }
  return false;
}

// The smaller, rounder numbers tried in place of `value`, the boldest first.
std::vector<double> roundersOf(double value) {
  std::vector<double> tried;
  if (!std::isfinite(value)) return tried;
  tried.push_back(0);
  for (const double step : {100.0, 50.0, 10.0, 5.0, 1.0}) {
    tried.push_back(std::trunc(value / step) * step);
    tried.push_back(std::round(value / step) * step);
  }
  tried.push_back(std::trunc(value / 2));
  tried.push_back(value > 0 ? value - 1 : value + 1);
  return tried;
}

class Shrinker {
 public:
  Shrinker(const StillFails& fails, std::chrono::steady_clock::time_point until)
      : fails_(fails), until_(until) {}

  // Takes `candidate` where it is simpler than what is held and still fails. A polygon of two
  // edges alike, or of an edge that is a point, would show a fault in a form that teaches
  // little, and is not tried.
  bool take(const Records& candidate) {
    if (timeUp() || degenerate(candidate)) return false;
    if (!(simplicityOf(candidate) < simplicityOf(records_))) return false;
    ++runs_;
    if (!fails_(dataOf(candidate))) return false;
    records_ = candidate;
    return true;
  }

  bool timeUp() {
    if (std::chrono::steady_clock::now() >= until_) timeUp_ = true;
    return timeUp_;
  }

  // One pass of every step; true where any was taken.
  bool pass() {
    bool taken = false;
    for (std::size_t i = 0; i < records_.size();) {
      Records fewer = records_;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
      if (take(fewer)) {
        taken = true;
      } else {
        ++i;
      }
    }
    taken = moveWhole() || taken;
    for (std::size_t r = 0; r < records_.size(); ++r) {
      for (std::size_t n = 0; n < 4; ++n) {
        for (const double value : roundersOf(records_[r][n])) {
          if (value == records_[r][n]) continue;
          Records rounder = records_;
          rounder[r][n] = value;
          if (take(rounder)) {
            taken = true;
            break;
          }
        }
      }
    }
    return taken;
  }

  Records records_;
  std::int64_t runs_ = 0;

 private:
  // The whole polygon moved up and to the left, so that its least x and y are 0, or halved.
  bool moveWhole() {
    double least[2] = {INFINITY, INFINITY};
    for (const auto& record : records_) {
      for (std::size_t n = 0; n < 4; ++n) {
        if (!std::isfinite(record[n])) return false;
        least[n % 2] = std::min(least[n % 2], record[n]);
      }
    }
    bool taken = false;
    for (std::size_t axis = 0; axis < 2; ++axis) {
      Records moved = records_;
      for (auto& record : moved) {
        record[axis] -= least[axis];
        record[axis + 2] -= least[axis];
      }
      taken = take(moved) || taken;
    }
    Records halved = records_;
    for (auto& record : halved) {
      for (double& value : record) value = std::trunc(value / 2);
    }
    return take(halved) || taken;
  }

  const StillFails& fails_;
  std::chrono::steady_clock::time_point until_;
  bool timeUp_ = false;
};

}  // namespace

Records recordsOf(std::string_view data) {
  Records records;
  MemoryBytes bytes(data);
  std::vector<hrana> hrany;
  KeepAliveTimer timer;
  readEdges(bytes, hrany, {}, kDataFileName, timer, [&records](const RecordRead& record) {
    records.push_back({record.x1, record.y1, record.x2, record.y2});
  });
  return records;
}

std::string dataOf(const Records& records) {
  std::string data;
  for (const auto& record : records) {
    data += numberOf(record[0]) + " " + numberOf(record[1]) + " " + numberOf(record[2]) + " " +
            numberOf(record[3]) + "\n";
  }
  return data;
}

Shrunk shrink(const std::string& data, const StillFails& fails,
              std::chrono::steady_clock::time_point until) {
  Shrunk shrunk{data, 0, false};
  Shrinker shrinker(fails, until);
  shrinker.records_ = recordsOf(data);
  const std::string plain = dataOf(shrinker.records_);
  if (plain != data) {
    ++shrinker.runs_;
    if (!fails(plain)) {
      shrunk.runs = shrinker.runs_;
      return shrunk;
    }
  }
  while (shrinker.pass()) {
  }
  shrunk.data = dataOf(shrinker.records_);
  shrunk.runs = shrinker.runs_;
  shrunk.timeUp = shrinker.timeUp();
  return shrunk;
}

}  // namespace Scanfill
