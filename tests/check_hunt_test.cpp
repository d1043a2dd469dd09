// What --hunt tries and how it reports, inside the program: the cases that teach, the polygons
// made from a seed, shrinking against a rule that stands in for a program that fails, the
// link to the page, and results.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli/check_json.h"
#include "cli/hunt_cases.h"
#include "cli/hunt_link.h"
#include "cli/hunt_process.h"
#include "cli/hunt_shrink.h"
#include "tests/check_cases.h"

namespace Scanfill {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The examples first, in the order examples/cases.txt lists them (three lines a case: file,
// title, sentence, and a blank line), with their titles and sentences; then every golden data
// file, smallest first; each as the source tree holds it.
TEST(HuntCases, TheCasesThatTeachAreTheExamplesThenTheGoldenFilesSmallestFirst) {
  const std::vector<HuntCase> cases = taughtCases();
  ASSERT_FALSE(cases.empty());
  EXPECT_EQ(cases.front().name, "examples/data.txt");
  std::ifstream list(fs::path(SCANFILL_EXAMPLES) / "cases.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(list, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u);
  for (std::size_t at = 0, i = 0; at + 3 <= lines.size(); at += 4, ++i) {
    ASSERT_LT(i, cases.size());
    EXPECT_EQ(cases[i].name, "examples/" + lines[at]);
    EXPECT_EQ(cases[i].title, lines[at + 1]);
    EXPECT_EQ(cases[i].sentence, lines[at + 2]);
    EXPECT_EQ(cases[i].data, bytesOf(fs::path(SCANFILL_EXAMPLES) / lines[at]));
  }
  std::set<std::string> golden;
  for (const auto& entry : fs::directory_iterator(SCANFILL_TEST_DATA)) {
    if (entry.path().extension() == ".txt") golden.insert(entry.path().filename().string());
  }
  std::set<std::string> carried;
  std::size_t lastSize = 0;
  bool examples = true;
  for (const HuntCase& c : cases) {
    if (!c.name.starts_with("examples/")) {
      if (examples) lastSize = 0;
      examples = false;
      ASSERT_TRUE(c.name.starts_with("tests/data/")) << c.name;
      carried.insert(c.name.substr(std::string("tests/data/").size()));
      EXPECT_GE(c.data.size(), lastSize) << c.name;
      lastSize = c.data.size();
      EXPECT_EQ(c.data, bytesOf(fs::path(SCANFILL_TEST_DATA) / fs::path(c.name).filename()));
    } else {
      EXPECT_TRUE(examples) << c.name << " comes after a golden file";
    }
  }
  EXPECT_EQ(carried, golden);
}

// Made polygons depend on the seed and the case alone; each is closed, of 3 to 8 edges in the
// drawing area, every edge lower endpoint first.
TEST(HuntCases, MadePolygonsAreClosedAndDependOnTheSeedAndCaseAlone) {
  EXPECT_EQ(madePolygon(7, 3), madePolygon(7, 3));
  EXPECT_NE(madePolygon(7, 3), madePolygon(7, 4));
  EXPECT_NE(madePolygon(7, 3), madePolygon(8, 3));
  for (std::uint64_t index = 0; index < 500; ++index) {
    const std::string data = madePolygon(12345, index);
    const Records records = recordsOf(data);
    ASSERT_GE(records.size(), 3u) << data;
    ASSERT_LE(records.size(), 8u) << data;
    EXPECT_EQ(dataOf(records), data);
    // Closed: each vertex is the end of exactly two edges, counted with their multiplicity.
    std::multiset<std::pair<double, double>> ends;
    for (const auto& r : records) {
      EXPECT_GE(r[1], r[3]) << data;
      for (const double v : r) EXPECT_GE(v, 0) << data;
      EXPECT_LT(std::max(r[0], r[2]), 648) << data;
      EXPECT_LT(std::max(r[1], r[3]), 392) << data;
      ends.insert({r[0], r[1]});
      ends.insert({r[2], r[3]});
    }
    for (const auto& end : ends) EXPECT_EQ(ends.count(end) % 2, 0u) << data;
  }
}

// A rule that stands in for a program: it fails while some edge is 100 rows tall or more. From
// the triangle, the base goes (it never fails alone), then edge 1, then the rest is moved to
// column and row 0 (50 150 0 0), x1 becomes 0, and y1 the least multiple of 100 that still
// fails, 100; no number can then be made smaller or rounder, nor the edge go.
TEST(HuntShrink, ShrinksWhileItStillFails) {
  const StillFails tall = [](const std::string& data) {
    const Records records = recordsOf(data);
    return std::any_of(records.begin(), records.end(),
                       [](const auto& r) { return r[1] - r[3] >= 100; });
  };
  const Shrunk shrunk = shrink("100 200 150 50\n200 200 150 50\n100 200 200 200\n", tall,
                               Clock::now() + std::chrono::seconds(30));
  EXPECT_EQ(shrunk.data, "0 100 0 0\n");
  EXPECT_FALSE(shrunk.timeUp);
  EXPECT_GT(shrunk.runs, 0);
}

// A start that fails is tried again twice at most, and a run that started or ended in any other
// way is taken as it is; once the hunt is stopped, nothing is tried again.
TEST(HuntRuns, AStartThatFailsIsTriedAgainTwiceAtMost) {
  using End = ProgramRun::End;
  const struct {
    int failures;  // How many starts fail before one starts.
    End firstEnd;  // How the first start that does not fail ends.
    bool stopped;
    int starts;  // How many starts are made.
    End end;
  } cases[] = {
      {0, End::kExited, false, 1, End::kExited},     {1, End::kExited, false, 2, End::kExited},
      {2, End::kCrashed, false, 3, End::kCrashed},   {3, End::kExited, false, 3, End::kNotRun},
      {0, End::kTimedOut, false, 1, End::kTimedOut}, {1, End::kExited, true, 1, End::kNotRun},
  };
  for (const auto& c : cases) {
    int starts = 0;
    const std::atomic<bool> stop{c.stopped};
    const ProgramRun run = startTryingAgain(
        [&] {
          ProgramRun one;
          one.end = starts++ < c.failures ? End::kNotRun : c.firstEnd;
          return one;
        },
        stop, std::chrono::milliseconds(1));
    EXPECT_EQ(starts, c.starts) << c.failures << " failures, stopped " << c.stopped;
    EXPECT_EQ(run.end, c.end) << c.failures << " failures, stopped " << c.stopped;
  }
}

// Two edges alike, or an edge that is a point, teach little: no step leads to one.
TEST(HuntShrink, NeverShrinksToEdgesAlikeOrToAPoint) {
  const StillFails twoEdges = [](const std::string& data) { return recordsOf(data).size() >= 2; };
  const Shrunk shrunk =
      shrink("100 200 150 50\n200 200 150 50\n", twoEdges, Clock::now() + std::chrono::seconds(30));
  const Records records = recordsOf(shrunk.data);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NE(records[0], records[1]);
  for (const auto& r : records) EXPECT_FALSE(r[0] == r[2] && r[1] == r[3]) << shrunk.data;
}

// Where the plain writing of a file no longer fails (its semicolons are what fails), the file
// is kept as it is; and no step is tried once the time is up.
TEST(HuntShrink, KeepsWhatItCannotWritePlainlyAndStopsWhenTheTimeIsUp) {
  const std::string semicolons = "100 200 150 50;200 200 150 50;";
  const StillFails hasSemicolons = [](const std::string& data) {
    return data.find(';') != std::string::npos;
  };
  EXPECT_EQ(shrink(semicolons, hasSemicolons, Clock::now() + std::chrono::seconds(30)).data,
            semicolons);
  const StillFails always = [](const std::string&) { return true; };
  const Shrunk late = shrink("100 200 150 50\n200 200 150 50\n", always, Clock::now());
  EXPECT_EQ(late.data, "100 200 150 50\n200 200 150 50\n");
  EXPECT_TRUE(late.timeUp);
}

// Records as the fill reads them: a semicolon is the one character skipped after a record, and
// reading stops at the first text that is not a number.
TEST(HuntShrink, RecordsAreReadAsTheFillReadsThem) {
  const Records records = recordsOf("1 2 3 4;5 6 7 8 x 9");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], (std::array<double, 4>{5, 6, 7, 8}));
  EXPECT_EQ(dataOf(Records{{0.5, 1e300, -2, INFINITY}}), "0.5 1e+300 -2 1e999\n");
}

// RFC 4648's own examples, without padding, and the two digits base64url has of its own.
TEST(HuntLink, Base64UrlAsRfc4648Has) {
  EXPECT_EQ(base64Url(""), "");
  EXPECT_EQ(base64Url("f"), "Zg");
  EXPECT_EQ(base64Url("fo"), "Zm8");
  EXPECT_EQ(base64Url("foo"), "Zm9v");
  EXPECT_EQ(base64Url("foob"), "Zm9vYg");
  EXPECT_EQ(base64Url("foobar"), "Zm9vYmFy");
  EXPECT_EQ(base64Url("\xfb\xff"), "-_8");
}

// A zlib stream (RFC 1950) of stored deflate blocks (RFC 1951): its header 78 01, a block of
// BFINAL, LEN and NLEN little-endian, the bytes, and the Adler-32 of the bytes, big-endian. For
// "abc": a = 1 + 97 + 98 + 99 = 0x127, b = 98 + 196 + 295 = 0x24d.
TEST(HuntLink, ZlibOfStoredBlocks) {
  EXPECT_EQ(zlibStored("abc"), std::string("\x78\x01\x01\x03\x00\xfc\xff"
                                           "abc\x02\x4d\x01\x27",
                                           14));
  EXPECT_EQ(zlibStored(""), std::string("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11));
  // More than a block holds: one of 65535 bytes, not the last, then the rest.
  const std::string many(70000, 'a');
  const std::string stream = zlibStored(many);
  ASSERT_EQ(stream.size(), 2 + 5 + 65535 + 5 + (70000 - 65535) + 4);
  EXPECT_EQ(stream.substr(2, 5), std::string("\x00\xff\xff\x00\x00", 5));
  EXPECT_EQ(stream.substr(2 + 5 + 65535, 5), std::string("\x01\x71\x11\x8e\xee", 5));
  EXPECT_EQ((static_cast<unsigned>(static_cast<unsigned char>(stream[0])) * 256 +
             static_cast<unsigned char>(stream[1])) %
                31,
            0u);
}

TEST(HuntLink, TheLinkCarriesTheDataAfterThePagesAddress) {
  EXPECT_EQ(pageLink("http://127.0.0.1:8000/", "abc"),
            "http://127.0.0.1:8000/#data=eAEBAwD8_2FiYwJNASc");
  // A fragment of the address given gives way to the link's own.
  EXPECT_EQ(pageLink("https://example.org/scanfill/#old", ""),
            "https://example.org/scanfill/#data=eAEBAAD__wAAAAE");
}

// results.json as Gradescope reads it; text that is not UTF-8 becomes U+FFFD, control
// characters escapes.
TEST(CheckJson, ResultsAsAnAutograderReadsThem) {
  const std::string json = resultsJson({{"triangle.calls", true, "same: 301 calls\n"},
                                        {"star.png", false, "different: \"x\"\t\x01"}});
  EXPECT_EQ(json,
            "{\n  \"score\": 1,\n  \"tests\": [\n"
            "    {\"name\": \"triangle.calls\", \"score\": 1, \"max_score\": 1, \"output\": "
            "\"same: 301 calls\\n\"},\n"
            "    {\"name\": \"star.png\", \"score\": 0, \"max_score\": 1, \"output\": "
            "\"different: \\\"x\\\"\\t\\u0001\"}\n  ]\n}\n");
  EXPECT_EQ(resultsJson({}), "{\n  \"score\": 0,\n  \"tests\": []\n}\n");
  EXPECT_EQ(jsonString("\xc3\xa9\xff\xed\xa0\x80z"), "\"\xc3\xa9\\ufffd\\ufffd\\ufffd\\ufffdz\"");
}

}  // namespace
}  // namespace Scanfill
