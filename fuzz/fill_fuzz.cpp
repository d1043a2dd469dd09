// libFuzzer target: arbitrary bytes become the data file of one complete fill run.
//
// The bytes are written to data.txt in a private working directory and scanFill runs on a
// surface that records its calls, with a pause that returns at once. Besides the sanitizers'
// own checks, every run is checked against what the rules say of its shape, and compared with
// the baseline, which reaches the same calls by walking every row over every edge: the whole
// run where its rows are few enough, otherwise the rows up to where a long run was stopped.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fill/read/load_edges.h"
#include "fill/scan/run_follower.h"
#include "fill/scan/scan_fill.h"
#include "tests/baseline_fill.h"
#include "tests/bytes_in_pieces.h"

namespace Scanfill {
namespace {

// The baseline walks every row over every edge; it checks only as many rows as stay cheap.
// Rows times edges, where the rows are those up to the last one that can hold a span.
constexpr double kBaselineWork = 1e6;

// A run may legitimately draw up to about two billion spans, which cost nothing here but time.
// The pause stops a run after a number of spans by throwing, so such input ends quickly; the
// baseline then checks the rows up to the one where the run stopped. A run whose rows the
// baseline can walk in full may draw this many spans, and is compared whole when it draws no
// more.
constexpr std::int64_t kSpanBudget = 20000;
// A run with more rows than the baseline can walk is compared with it only up to where it
// stopped, and twenty thousand spans would cost many times what the rest of a run costs: it
// stops sooner. A thousand spans still cover rows where edges join, leave and cross many times.
constexpr std::int64_t kSpanBudgetBeyondTheBaseline = 1000;

struct SpanBudgetSpent {};

// A run may also legitimately work long without drawing: two edges whose crossings coincide on
// every one of two billion rows are walked row by row, which takes seconds in a plain build and
// minutes here. The keep-alive, which a run calls after every pause and at least every 5 ms of
// work, stops a run once it has worked this long (a few hundred times what most runs take);
// the run must then draw nothing more. A run that works long without calling it still shows up
// as a timeout.
constexpr std::chrono::milliseconds kWorkBudget{100};

// The private directory where each input becomes the data file. The run changes into it only
// for the fill, so that paths given to libFuzzer stay relative to where it was started.
std::string workDirectory;

// Makes the work directory the working directory for the life of the object.
class InWorkDirectory {
 public:
  InWorkDirectory() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (previous_ < 0 || chdir(workDirectory.c_str()) != 0) std::abort();
  }
  ~InWorkDirectory() {
    if (fchdir(previous_) != 0) std::abort();
    close(previous_);
  }
  InWorkDirectory(const InWorkDirectory&) = delete;
  InWorkDirectory& operator=(const InWorkDirectory&) = delete;

 private:
  int previous_;
};

void check(bool condition, const char* what);

struct Call {
  enum Kind { kClear, kLine, kSleep } kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // The line's ends, or the pause's milliseconds in x1.
  Color color{};

  friend bool operator==(const Call&, const Call&) = default;
};

// A row as the run reported it to its follower, and the calls made by the time it was told.
struct ToldRow {
  std::int64_t y;
  std::vector<double> values;
  std::vector<std::vector<std::size_t>> edges;  // Of each value.
  std::vector<std::pair<int, int>> spans;
  bool dropped;
  std::size_t callsBefore;
};

// The rows of a followed run that are checked against an independent walk of their edges.
constexpr std::size_t kToldRowsChecked = 64;

// Records a run's calls into a list that it empties first. The lists live as long as the
// fuzzer, so that their room is taken once and not again for every run with many spans. A
// followed recorder also keeps the first rows the run tells of.
class Recorder : public Surface, public RunFollower {
 public:
  Recorder(std::vector<Call>& calls, std::int64_t spanBudget, bool followed = false)
      : calls(calls), spanBudget_(spanBudget), followed_(followed) {
    calls.clear();
  }

  RunFollower* Follower() override { return followed_ ? this : nullptr; }
  void RowMet(const RowReport& row) override {
    check(row.lastRow >= row.y, "a row told stands for rows before it");
    for (std::size_t i = 1; i < row.values.size(); ++i) {
      check(row.values[i - 1].x < row.values[i].x, "a row's values are not distinct and ascending");
    }
    check(row.spans.size() == row.values.size() / 2 && row.dropped == (row.values.size() % 2 == 1),
          "a row's spans are not its values paired from the left");
    if (told.size() == kToldRowsChecked) return;
    ToldRow t{row.y, {}, {}, {}, row.dropped, calls.size()};
    for (const RowValue& v : row.values) {
      t.values.push_back(v.x);
      t.edges.emplace_back(
          row.edges.begin() + static_cast<std::ptrdiff_t>(v.firstEdge),
          row.edges.begin() + static_cast<std::ptrdiff_t>(v.firstEdge + v.edgeCount));
    }
    for (const RowSpan& span : row.spans) t.spans.emplace_back(span.x1, span.x2);
    told.push_back(std::move(t));
  }

  void Clear(Color color) override { calls.push_back({Call::kClear, 0, 0, 0, 0, color}); }
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override {
    calls.push_back({Call::kLine, x1, y1, x2, y2, pen.color});
  }
  Sleep sleep() {
    return [this](int milliseconds) {
      calls.push_back({Call::kSleep, milliseconds});
      if (++spans_ > spanBudget_) throw SpanBudgetSpent{};
    };
  }

  std::vector<Call>& calls;
  std::vector<ToldRow> told;

 private:
  std::int64_t spanBudget_;
  std::int64_t spans_ = 0;
  bool followed_;
};

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fill_fuzz: %s\n", what);
  std::abort();
}

bool hasNan(const hrana& e) {
  return std::isnan(e.x1) || std::isnan(e.y1) || std::isnan(e.x2) || std::isnan(e.y2);
}

// Diagnostics go to a terminal: they must be plain printable text whatever the file held.
void checkDiagnostic(const std::string& line) {
  check(!line.empty(), "empty diagnostic");
  for (const unsigned char c : line) check(c >= 0x20 && c < 0x7f, "unprintable diagnostic");
}

// Clear first, then spans each followed by a 10 ms pause, top row down and left to right, then
// the outline without pauses. Returns the position where the outline begins.
std::size_t checkShape(const std::vector<Call>& calls) {
  check(!calls.empty() && calls[0].kind == Call::kClear && calls[0].color == Color::White,
        "the run does not start by clearing to white");
  std::size_t i = 1;
  long lastRow = -1;
  long lastEnd = LONG_MIN;
  for (; i + 1 < calls.size() && calls[i + 1].kind == Call::kSleep; i += 2) {
    const Call& span = calls[i];
    check(span.kind == Call::kLine && span.color == Color::Red, "a pause follows no span");
    check(calls[i + 1].x1 == 10, "a pause is not 10 ms");
    check(span.y1 == span.y2 && span.y1 >= 0, "a span is not on one row");
    check(span.y1 >= lastRow, "rows out of order");
    if (span.y1 != lastRow) lastEnd = LONG_MIN;
    check(span.x1 <= span.x2 && span.x1 >= lastEnd, "spans out of order within a row");
    lastRow = span.y1;
    lastEnd = span.x2;
  }
  for (std::size_t j = i; j < calls.size(); ++j) {
    check(calls[j].kind == Call::kLine && calls[j].color == Color::Red,
          "the outline holds something other than red lines");
  }
  return i;
}

// Each row a followed run told of, against a walk of its row over every edge as the run left
// them: the distinct values in a std::set, each with the edges that meet there, in order; and
// the spans it told are the lines it drew on that row next.
void checkToldRows(const Recorder& run, const std::vector<hrana>& hrany, std::size_t outlineStart) {
  for (std::size_t r = 0; r < run.told.size(); ++r) {
    const ToldRow& row = run.told[r];
    const double y = static_cast<double>(row.y);
    std::map<double, std::vector<std::size_t>> walked;
    for (std::size_t e = 0; e < hrany.size(); ++e) {
      const hrana& edge = hrany[e];
      if (!(edge.y2 <= y && y <= edge.y1)) continue;
      const double x = ((edge.k * y) - (edge.k * edge.y1)) + edge.x1;
      if (!std::isnan(x)) walked[x].push_back(e);
    }
    check(walked.size() == row.values.size(), "a row told holds other values than its edges");
    std::size_t i = 0;
    for (const auto& [x, edges] : walked) {
      check(row.values[i] == x, "a row told holds other values than its edges");
      check(row.edges[i] == edges, "a row's value was told with other edges than meet there");
      ++i;
    }
    // The lines drawn after this row was told and before the next row or the outline.
    const std::size_t end = r + 1 < run.told.size() ? run.told[r + 1].callsBefore : outlineStart;
    std::vector<std::pair<int, int>> drawn;
    for (std::size_t c = row.callsBefore; c < end && c < run.calls.size(); ++c) {
      if (run.calls[c].kind == Call::kLine && run.calls[c].y1 == static_cast<int>(row.y)) {
        drawn.emplace_back(run.calls[c].x1, run.calls[c].x2);
      }
    }
    // A run stopped within the row drew only the first of its spans.
    const bool whole = drawn.size() == row.spans.size();
    check(whole || (drawn.size() < row.spans.size() &&
                    std::equal(drawn.begin(), drawn.end(), row.spans.begin())),
          "a row's spans told are not the lines it drew");
    if (whole) check(drawn == row.spans, "a row's spans told are not the lines it drew");
  }
}

// The last row that two edges meet, or -1 if no row is met by two. A row after it meets at
// most one edge, so it has at most one value and no span, whatever the run: the baseline walks
// no further, however far the bottom row limit lies beyond it. An edge meets row y when
// y2 <= y <= y1 with y1 moved up one row by shortening; whether its values are NaN does not
// matter, since NaN only takes a value away.
std::int64_t lastRowTwoEdgesMeet(const std::vector<hrana>& loaded) {
  double lowest = -1.0;  // The bottom row of the edge reaching lowest, and of the next one.
  double next = -1.0;
  for (const hrana& e : loaded) {
    const double top = std::ceil(e.y2);
    const double bottom = std::min(std::floor(e.y1 - 1.0), static_cast<double>(INT_MAX));
    if (!(top <= bottom) || bottom < 0.0) continue;
    if (bottom > lowest) {
      next = lowest;
      lowest = bottom;
    } else if (bottom > next) {
      next = bottom;
    }
  }
  return static_cast<std::int64_t>(next);
}

}  // namespace
}  // namespace Scanfill

// Makes the private directory, and since a finding is written while the run is inside it,
// points libFuzzer's artifacts at the directory it was started from unless told otherwise.
// libFuzzer reads its flags after this call, which may change them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "scanfill-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  Scanfill::workDirectory = pattern;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(Scanfill::workDirectory, ignored);
  });

  static std::vector<char*> arguments(*argv, *argv + *argc);
  static std::string artifactPrefix = "-artifact_prefix=" + fs::current_path().string() + "/";
  const bool placed = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
    return std::strncmp(argument, "-artifact_prefix=", 17) == 0 ||
           std::strncmp(argument, "-exact_artifact_path=", 21) == 0;
  });
  if (!placed) {
    arguments.push_back(artifactPrefix.data());
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
  }
  return 0;
}

namespace Scanfill {
namespace {

// The records as the standard stream reads them, the behaviour the reader must match: four
// extractions of a double in the classic locale, then one character, until one fails.
std::vector<hrana> readByTheStream(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  std::vector<hrana> edges;
  for (;;) {
    double v[4];
    int read = 0;
    while (read < 4 && in >> v[read]) ++read;
    if (read < 4) return edges;
    if (v[1] - v[3] != 0.0)
      edges.push_back({v[0], v[1], v[2], v[3], (v[0] - v[2]) / (v[1] - v[3])});
    in.get();
    if (!in.good()) return edges;
  }
}

}  // namespace
}  // namespace Scanfill

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Scanfill;
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The same bytes read from memory, by the reader and by the standard stream: both must give
  // the same edges, and the file must give them too. The reader gets them in small pieces of
  // changing size, so that numbers run over from one piece into the next anywhere.
  BytesInPieces in(text, 7);
  std::vector<hrana> loaded;
  readEdges(in, loaded);
  const std::vector<hrana> byTheStream = readByTheStream(text);
  check(byTheStream.size() == loaded.size() &&
            (loaded.empty() ||
             std::memcmp(byTheStream.data(), loaded.data(), loaded.size() * sizeof(hrana)) == 0),
        "the reader and the standard stream read different edges");

  const double work = static_cast<double>(loaded.size() + 1);
  const std::int64_t lastRowWithASpan = lastRowTwoEdgesMeet(loaded);
  const bool walkedInFull = static_cast<double>(lastRowWithASpan + 1) * work <= kBaselineWork;
  const std::int64_t spanBudget = walkedInFull ? kSpanBudget : kSpanBudgetBeyondTheBaseline;
  static std::vector<Call> coreCalls;
  // Every other input is fuzzed with a follower: what it is told must agree with the rows walked
  // apart, and being followed must change nothing the run draws (the baseline checks that).
  const bool followed = size % 2 == 1;
  Recorder core(coreCalls, spanBudget, followed);
  std::vector<hrana> hrany;
  const Pen pero(Color::Red);
  bool finished = true;
  std::size_t callsWhenStopped = 0;
  bool toldToStop = false;
  {
    const InWorkDirectory cwd;
    std::FILE* file = std::fopen(kDataFileName, "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    const auto start = std::chrono::steady_clock::now();
    const KeepAlive keepAlive = [&] {
      if (std::chrono::steady_clock::now() - start < kWorkBudget) return true;
      toldToStop = true;
      callsWhenStopped = core.calls.size();
      return false;
    };
    try {
      scanFill(core, pero, hrany, core.sleep(), checkDiagnostic, keepAlive);
    } catch (const SpanBudgetSpent&) {
      finished = false;
    }
  }
  if (toldToStop) {
    check(core.calls.size() == callsWhenStopped, "the run drew on after it was told to stop");
    finished = false;
  }
  const std::size_t outlineStart = checkShape(core.calls);
  if (followed) checkToldRows(core, hrany, outlineStart);
  // A run told to stop while reading leaves no edges.
  check(loaded.size() == hrany.size() || (toldToStop && hrany.empty()),
        "reading from memory and from the file differ");
  if (finished) {
    const auto drawn =
        std::count_if(hrany.begin(), hrany.end(), [](const hrana& e) { return !hasNan(e); });
    check(static_cast<std::size_t>(drawn) == core.calls.size() - outlineStart,
          "the outline does not draw exactly the edges without NaN coordinates");
  }

  // The baseline walks the rows of the whole run that can hold a span when they are few enough.
  // Of a stopped run it walks the rows up to the one of the last span, when those are few
  // enough, and stops after as many spans.
  std::int64_t lastRow = lastRowWithASpan;
  std::int64_t baselineBudget = INT64_MAX;
  if (finished) {
    if (!walkedInFull) return 0;
  } else {
    const std::int64_t spans = static_cast<std::int64_t>(outlineStart - 1) / 2;
    if (spans == 0 || (toldToStop && hrany.empty())) return 0;
    lastRow = core.calls[outlineStart - 2].y1;
    if (static_cast<double>(lastRow + 1) * work > kBaselineWork) return 0;
    baselineBudget = spans - 1;
  }
  static std::vector<Call> baselineCalls;
  Recorder baseline(baselineCalls, baselineBudget);
  baseline.Clear(Color::White);
  bool baselineFinished = true;
  try {
    baselineFillUpTo(baseline, pero, loaded, baseline.sleep(), lastRow);
  } catch (const SpanBudgetSpent&) {
    baselineFinished = false;
  }
  // Bit for bit, so that NaN coordinates count as equal where both runs computed them alike.
  check(loaded.empty() ||
            std::memcmp(loaded.data(), hrany.data(), loaded.size() * sizeof(hrana)) == 0,
        "the baseline and the core leave different edges");
  // Of a stopped run, only the spans are compared: it may have been stopped while it drew the
  // outline. The baseline stops after as many spans when it agrees; if it goes on to draw its
  // outline instead, that is left out, and its spans tell the difference.
  std::vector<Call>& walked = baseline.calls;
  if (!finished) {
    core.calls.resize(outlineStart);
    if (baselineFinished) walked.resize(checkShape(walked));
  }
  check(walked == core.calls, "the baseline and the core draw differently");
  return 0;
}
