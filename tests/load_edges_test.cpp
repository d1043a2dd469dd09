#include "fill/read/load_edges.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fill/read/shown_name.h"
#include "tests/bytes_in_pieces.h"
#include "tests/temp_dir.h"

namespace Scanfill {
namespace {

struct Edge {
  double x1, y1, x2, y2, k;
};

void expectEdges(const std::vector<hrana>& actual, const std::vector<Edge>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("edge " + std::to_string(i));
    EXPECT_EQ(actual[i].x1, expected[i].x1);
    EXPECT_EQ(actual[i].y1, expected[i].y1);
    EXPECT_EQ(actual[i].x2, expected[i].x2);
    EXPECT_EQ(actual[i].y2, expected[i].y2);
    EXPECT_EQ(actual[i].k, expected[i].k);
  }
}

// Reads `text` as a test's input in more than one way a source may hand it out: whole, a byte
// at a time, and in pieces of 1 to 5 bytes in turn, so that every number, separator and quoted
// text also runs over from one piece into the next.
void forEveryWayOfHandingOut(const std::string& text,
                             const std::function<void(ByteSource& in)>& read) {
  {
    SCOPED_TRACE("whole");
    MemoryBytes in(text);
    read(in);
  }
  for (const std::size_t largestPiece : {1, 5}) {
    SCOPED_TRACE("in pieces of up to " + std::to_string(largestPiece) + " bytes");
    BytesInPieces in(text, largestPiece);
    read(in);
  }
}

struct ReadCase {
  const char* name;
  std::string text;
  std::vector<Edge> edges;
};

class ReadEdges : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadEdges, StoresTheRecordsTheRulesGive) {
  forEveryWayOfHandingOut(GetParam().text, [](ByteSource& in) {
    std::vector<hrana> hrany{{9, 9, 9, 9, 9}};  // Left over from an earlier run.
    readEdges(in, hrany);
    expectEdges(hrany, GetParam().edges);
  });
}

// k is (x1 - x2) / (y1 - y2), worked out by hand for each edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEdges,
    testing::Values(
        ReadCase{"Empty", "", {}}, ReadCase{"OnlyWhiteSpace", " \t\n\v\f\r\n  ", {}},
        ReadCase{"OneEdge", "100 200 150 50\n", {{100, 200, 150, 50, -50.0 / 150.0}}},
        ReadCase{"NoFinalLineEnd", "100 200 150 50", {{100, 200, 150, 50, -50.0 / 150.0}}},
        ReadCase{"TwoLines", "1 3 2 1\n4 0 2 4\n", {{1, 3, 2, 1, -0.5}, {4, 0, 2, 4, -0.5}}},
        ReadCase{"LastLineTwoNumbers",
                 "1 3 2 1\n4 0 2 4\n5 6\n",
                 {{1, 3, 2, 1, -0.5}, {4, 0, 2, 4, -0.5}}},
        ReadCase{
            "TwoRecordsOnOneLine", "1 3 2 1 4 0 2 4", {{1, 3, 2, 1, -0.5}, {4, 0, 2, 4, -0.5}}},
        ReadCase{"RecordSpreadOverLines", "1\n3\n\n2 1\n", {{1, 3, 2, 1, -0.5}}},
        ReadCase{
            "SemicolonBetweenRecords", "1 3 2 1;4 0 2 4", {{1, 3, 2, 1, -0.5}, {4, 0, 2, 4, -0.5}}},
        // The one character consumed after a record is the minus sign of the next one.
        ReadCase{"MinusSignAfterRecordIsLost",
                 "1 2 3 4-5 6 7 8",
                 {{1, 2, 3, 4, 1.0}, {5, 6, 7, 8, 1.0}}},
        ReadCase{"SignEndsTheNumberBefore", "100-200 5 6\n", {{100, -200, 5, 6, 95.0 / -206.0}}},
        ReadCase{"HorizontalEdgeDropped", "100 200 200 200\n", {}},
        ReadCase{"HorizontalBetweenOthers",
                 "1 3 2 1\n0 7 9 7\n4 0 2 4\n",
                 {{1, 3, 2, 1, -0.5}, {4, 0, 2, 4, -0.5}}},
        ReadCase{"UpperEndpointFirstKeptAsRead",
                 "150 50 100 200\n",
                 {{150, 50, 100, 200, 50.0 / -150.0}}},
        ReadCase{"NumberForms", "+1e2 2.5E1 .5 -3.\n", {{100, 25, 0.5, -3, 99.5 / 28.0}}},
        ReadCase{"TabsAndCarriageReturns",
                 "1\t3\t2\t1\r\n4 0 2 4\r\n",
                 {{1, 3, 2, 1, -0.5}, {4, 0, 2, 4, -0.5}}},
        ReadCase{"WordStopsReading", "1 3 2 1\n4 0 two 4\n4 0 2 4\n", {{1, 3, 2, 1, -0.5}}},
        ReadCase{"CommaEndsANumber", "1,5 3 2 1\n", {}},
        ReadCase{"HexadecimalNotRead", "1 3 2 1\n0x10 0 2 4\n", {{1, 3, 2, 1, -0.5}}},
        ReadCase{"InfinityNotRead", "inf 3 2 1\n", {}}, ReadCase{"NanNotRead", "nan 3 2 1\n", {}},
        ReadCase{"ExponentWithoutDigits", "1e 3 2 1\n", {}},
        ReadCase{"OutOfRangeStopsReading", "1 3 2 1\n1e400 0 2 4\n", {{1, 3, 2, 1, -0.5}}},
        ReadCase{
            "NulByteStopsReading", std::string("1 3 2 1\n\0 0 2 4\n", 16), {{1, 3, 2, 1, -0.5}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct DiagnosticCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

class ReadEdgesDiagnostics : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(ReadEdgesDiagnostics, ExplainsWhatWentWrong) {
  forEveryWayOfHandingOut(GetParam().text, [](ByteSource& in) {
    std::vector<hrana> hrany;
    std::vector<std::string> lines;
    readEdges(in, hrany, [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(lines, GetParam().lines);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEdgesDiagnostics,
    testing::Values(
        DiagnosticCase{"CleanFile", "1 3 2 1\n4 4 2 0\n0 7 9 7\n", {}},
        DiagnosticCase{"CleanWithSeparatorAtEnd", "1 3 2 1;", {}},
        DiagnosticCase{"Word",
                       "1 3 2 1\n4 0 two 4\n",
                       {"data.txt:2: reading stopped: expected a number, found \"two\""}},
        DiagnosticCase{"OutOfRange",
                       "1 3 2 1\n\n  1e400 0 2 4\n",
                       {"data.txt:3: reading stopped: expected a number, found \"1e400\""}},
        DiagnosticCase{"LoneSign",
                       "1 3 2 1\n-",
                       {"data.txt:2: reading stopped: expected a "
                        "number, found \"-\""}},
        DiagnosticCase{"SecondCharacterAfterRecord",
                       "1 3 2 1 ;4 0 2 4",
                       {"data.txt:1: reading stopped: expected a number, found \";4\""}},
        DiagnosticCase{"ControlBytesEscaped",
                       std::string("\x1b[2J\"\\\0 1", 8),
                       {"data.txt:1: reading stopped: expected a number, found "
                        "\"\\x1b[2J\\x22\\x5c\\x00\""}},
        DiagnosticCase{"LongTextCut",
                       "abcdefghijklmnopqrstuvwxyz 1 2 3",
                       {"data.txt:1: reading stopped: expected a number, found "
                        "\"abcdefghijklmnop...\""}},
        // The text quoted for a number that could not be read is what reading it consumed,
        // then what follows it up to white space: 16 characters of it at most.
        DiagnosticCase{"ExponentLetterWithoutDigits",
                       "1 3 2 1\n4 0 2 1e+x4\n",
                       {"data.txt:2: reading stopped: expected a number, found \"1e+x4\""}},
        DiagnosticCase{"SixteenCharactersConsumedThenMore",
                       "123456789012e400x 0 2 4",
                       {"data.txt:1: reading stopped: expected a number, found "
                        "\"123456789012e400...\""}},
        DiagnosticCase{"SixteenCharactersConsumedThenSpace",
                       "123456789012e400 0 2 4",
                       {"data.txt:1: reading stopped: expected a number, found "
                        "\"123456789012e400\""}},
        DiagnosticCase{"SeventeenCharactersConsumed",
                       "1234567890123e400 0 2 4",
                       {"data.txt:1: reading stopped: expected a number, found "
                        "\"1234567890123e40...\""}},
        DiagnosticCase{"LongNumberOutOfRange",
                       "1 3 2 1\n\n12345678901234567890123456789e400 0 2 4",
                       {"data.txt:3: reading stopped: expected a number, found "
                        "\"1234567890123456...\""}},
        DiagnosticCase{"EndsInsideRecord",
                       "1 3 2 1\n4 0\n",
                       {"data.txt:2: reading stopped: the file ends inside the record that "
                        "starts here (2 of 4 numbers)"}},
        DiagnosticCase{"OneUpsideDown",
                       "1 3 2 1\n150 50 100 200\n",
                       {"data.txt: 1 edge lists its upper endpoint first and takes no part in "
                        "the fill (line 2)"}},
        DiagnosticCase{"ManyUpsideDown",
                       "0 1 0 2\n1 3 2 1\n0 1 0 2\n0 1 0 2 0 1 0 2\n0 1 0 2\n",
                       {"data.txt: 5 edges list their upper endpoint first and take no part in "
                        "the fill (lines 1, 3, 4, ...)"}},
        DiagnosticCase{"StopAndUpsideDownTogether",
                       "0 1 0 2\nx",
                       {"data.txt:2: reading stopped: expected a number, found \"x\"",
                        "data.txt: 1 edge lists its upper endpoint first and takes no part in "
                        "the fill (line 1)"}}),
    [](const testing::TestParamInfo<DiagnosticCase>& info) { return info.param.name; });

// Reading gives the thread back as it goes; told to stop, it ends where it is, keeps nothing and
// says nothing about the rest of the file, not even about the text at its end that is no number.
TEST(ReadEdgesStopping, EndsWhereItIsAndReportsNothing) {
  std::string text;
  for (int i = 0; i < 10'000; ++i) text += "0 1 0 0\n";
  const std::string input = text + std::string(100'000, ' ') + "0 1 0 2\nx";
  MemoryBytes in(input);
  // Every look at this clock finds the interval over.
  KeepAliveTimer::Clock::time_point now{};
  int calls = 0;
  KeepAliveTimer timer([&] { return ++calls < 3; },
                       [&] { return now += KeepAliveTimer::kInterval; });
  std::vector<hrana> hrany;
  std::vector<std::string> lines;
  readEdges(
      in, hrany, [&lines](const std::string& line) { lines.push_back(line); }, "data.txt", timer);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(hrany.empty());
  EXPECT_TRUE(lines.empty());
}

// A source whose bytes come in pieces of up to `largest` and then cannot be read any further,
// as a disk's bad sector or a file system gone away leaves a file.
class FailingBytes final : public ByteSource {
 public:
  FailingBytes(std::string_view bytes, std::size_t largest) : pieces_(bytes, largest) {}

  std::string_view read() override {
    const std::string_view piece = pieces_.read();
    if (piece.empty()) failed_ = true;
    return piece;
  }
  std::string failure() const override { return failed_ ? "Input/output error" : ""; }

 private:
  BytesInPieces pieces_;
  bool failed_ = false;
};

// A read error is no end of the file: wherever it comes, inside a record, after a whole one or
// before anything, what was read is dropped and the one line says the file could not be read,
// nothing about where reading stood or about the edges read before.
TEST(ReadEdgesFailing, ReadErrorIsSaidAndNothingIsKept) {
  for (const std::string text : {"0 1 0 2\n1 2", "0 1 0 2\n10 20 30 40\n", "0 1 0 2\nx", ""}) {
    for (const std::size_t largestPiece : {1, 5, 100}) {
      SCOPED_TRACE("'" + text + "' in pieces of up to " + std::to_string(largestPiece));
      FailingBytes in(text, largestPiece);
      std::vector<hrana> hrany{{9, 9, 9, 9, 9}};
      std::vector<std::string> lines;
      EXPECT_FALSE(readEdges(
          in, hrany, [&lines](const std::string& line) { lines.push_back(line); }, "edges.txt"));
      EXPECT_TRUE(hrany.empty());
      EXPECT_EQ(lines, std::vector<std::string>{"cannot read edges.txt: Input/output error"});
    }
  }
}

// The same input that simply ends is read, and its problems said.
TEST(ReadEdgesFailing, EndIsNoFailure) {
  MemoryBytes in("0 2 0 1\n1 2");
  std::vector<hrana> hrany;
  std::vector<std::string> lines;
  EXPECT_TRUE(readEdges(in, hrany, [&lines](const std::string& line) { lines.push_back(line); }));
  EXPECT_EQ(hrany.size(), 1u);
  EXPECT_EQ(lines.size(), 1u);
}

// Names in lines: bare where they read as names, quoted where they could be read as part of
// the line, escaped where a terminal would act on them.
TEST(ShownName, QuotesWhatCouldBeMisread) {
  const std::pair<std::string, std::string> kCases[] = {
      {"data.txt", "data.txt"},
      {"polygons/a-1_b+c,d@e%f=g~.txt", "polygons/a-1_b+c,d@e%f=g~.txt"},
      {"C:\\Users\\ann\\a.txt", "C:\\Users\\ann\\a.txt"},
      {"/tmp/t", "/tmp/t"},
      {"", "''"},
      {"a.txt in /etc", "'a.txt in /etc'"},
      {"-", "-"},
      {"it's.txt", "'it\\x27s.txt'"},
      {"\"q\".txt", "'\"q\".txt'"},
      {"z\xc3\xb6"
       "e.txt",
       "'z\xc3\xb6"
       "e.txt'"},
      {"a\x1b[2Jb", "'a\\x1b[2Jb'"},
      {"tab\there", "'tab\\x09here'"},
  };
  for (const auto& [name, shown] : kCases) EXPECT_EQ(shownName(name), shown) << name;
}

TEST(LoadEdges, ReadsDataFileFromWorkingDirectory) {
  TempDir dir;
  dir.write("data.txt", "100 200 150 50\n200 200 150 50\n100 200 200 200\n");
  std::vector<hrana> hrany;
  std::vector<std::string> lines;
  EXPECT_TRUE(loadEdges(hrany, [&lines](const std::string& line) { lines.push_back(line); }));
  expectEdges(hrany, {{100, 200, 150, 50, -50.0 / 150.0}, {200, 200, 150, 50, 50.0 / 150.0}});
  EXPECT_TRUE(lines.empty());
}

TEST(LoadEdges, SecondLoadStartsAfresh) {
  TempDir dir;
  dir.write("data.txt", "1 3 2 1\n");
  std::vector<hrana> hrany;
  ASSERT_TRUE(loadEdges(hrany));
  hrany[0].x1 = 77;  // As a fill run would leave it.
  ASSERT_TRUE(loadEdges(hrany));
  expectEdges(hrany, {{1, 3, 2, 1, -0.5}});
}

TEST(LoadEdges, EmptyFileIsNotAFailure) {
  TempDir dir;
  dir.write("data.txt", "");
  std::vector<hrana> hrany{{1, 3, 2, 1, -0.5}};
  EXPECT_TRUE(loadEdges(hrany));
  EXPECT_TRUE(hrany.empty());
}

// The file is read in blocks: a number that runs over from one block into the next is read
// whole, and so is one that cannot be read when a message quotes it.
TEST(LoadEdges, NumbersRunOverFromOneBlockIntoTheNext) {
  TempDir dir;
  // 123.25 starts three bytes before the end of the first block; 1234...e400, too large for a
  // double, ten bytes before the end of the second, on line 3.
  std::string text = std::string(kDataFileBlockSize - 3, ' ') + "123.25 7 0 1\n\n";
  text += std::string(2 * kDataFileBlockSize - 10 - text.size(), ' ');
  text += "1234567890123456789012345e400 0 2 4\n";
  dir.write("data.txt", text);
  std::vector<hrana> hrany;
  std::vector<std::string> lines;
  EXPECT_TRUE(loadEdges(hrany, [&lines](const std::string& line) { lines.push_back(line); }));
  expectEdges(hrany, {{123.25, 7, 0, 1, 123.25 / 6.0}});
  EXPECT_EQ(lines, std::vector<std::string>{"data.txt:3: reading stopped: expected a number, "
                                            "found \"1234567890123456...\""});
}

// The folder the run looks in, the working directory, in UTF-8.
std::string workingFolder() {
  const std::u8string folder = std::filesystem::current_path().u8string();
  return std::string(folder.begin(), folder.end());
}

std::vector<std::string> linesOfFailedLoad() {
  std::vector<hrana> hrany{{1, 3, 2, 1, -0.5}};
  std::vector<std::string> lines;
  EXPECT_FALSE(loadEdges(hrany, [&lines](const std::string& line) { lines.push_back(line); }));
  EXPECT_TRUE(hrany.empty());
  return lines;
}

TEST(LoadEdges, MissingFileFailsAndSaysWhereAndWhy) {
  TempDir dir;
  EXPECT_EQ(linesOfFailedLoad(),
            std::vector<std::string>{"cannot open data.txt in " + workingFolder() +
                                     ": No such file or directory"});
}

TEST(LoadEdges, DirectoryCannotBeOpened) {
  TempDir dir;
  dir.makeDirectory("data.txt");
  EXPECT_EQ(linesOfFailedLoad(), std::vector<std::string>{"cannot open data.txt in " +
                                                          workingFolder() + ": Is a directory"});
}

// A folder named beyond ASCII is named as it is, in UTF-8, on every system: Windows gives the
// name in UTF-16, and its narrow code page could not even hold every character. Its spaces put
// it in quotes.
TEST(LoadEdges, FolderNamedBeyondAsciiStaysReadable) {
  TempDir dir;
  const std::filesystem::path folder = dir.path() / u8"Ordner \u00e9 \u65e5\u672c";
  std::filesystem::create_directory(folder);
  std::filesystem::current_path(folder);
  const std::vector<std::string> lines = linesOfFailedLoad();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Ordner \xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac': No such file or directory"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[0],
            "cannot open data.txt in '" + workingFolder() + "': No such file or directory");
}

// A data file named other than data.txt, as a command line names it: read from where the name
// says, and named in every line as given. A name relative to the working directory is looked
// for there, and a line saying it cannot be opened names that folder; a name that holds its
// whole path needs no folder, and its line names none.
struct NamedFileCase {
  const char* title;
  std::string file;                // Relative to the working directory, unless wholePath.
  bool wholePath;                  // Whether the run is given the file's whole path instead.
  const char* content;             // Written to the file; none: the file does not exist.
  bool opened;                     // What loadEdges returns.
  std::size_t edges;               // Edges read.
  std::vector<std::string> lines;  // The diagnostics, with FOLDER for the working directory.
};

const NamedFileCase kNamedFiles[] = {
    {"InASubfolder",
     "polygons/edges.txt",
     false,
     "1 3 2 1\n7 5 6 9\nabc\n",
     true,
     2,
     {"polygons/edges.txt:3: reading stopped: expected a number, found \"abc\"",
      "polygons/edges.txt: 1 edge lists its upper endpoint first and takes no part in the fill "
      "(line 2)"}},
    {"MissingRelative",
     "polygons/none.txt",
     false,
     nullptr,
     false,
     0,
     {"cannot open polygons/none.txt in FOLDER: No such file or directory"}},
    {"MissingWholePath",
     "none.txt",
     true,
     nullptr,
     false,
     0,
     {"cannot open FOLDER/none.txt: No such file or directory"}},
    {"WholePathRead", "edges.txt", true, "1 3 2 1\n", true, 1, {}},
};

class NamedFile : public testing::TestWithParam<NamedFileCase> {};

TEST_P(NamedFile, IsReadFromWhereItsNameSaysAndNamedAsGiven) {
  const NamedFileCase& c = GetParam();
  TempDir dir;
  dir.makeDirectory("polygons");
  if (c.content != nullptr) dir.write(c.file, c.content);
  // Forward slashes serve on every system, and keep the expected lines the same everywhere.
  const std::string folder = std::filesystem::path(workingFolder()).generic_string();
  const std::string file = c.wholePath ? folder + "/" + c.file : c.file;
  std::vector<hrana> hrany{{1, 3, 2, 1, -0.5}};
  std::vector<std::string> lines;
  EXPECT_EQ(loadEdges(
                hrany, [&lines](const std::string& line) { lines.push_back(line); }, file.c_str()),
            c.opened);
  EXPECT_EQ(hrany.size(), c.edges);
  std::vector<std::string> expected = c.lines;
  for (std::string& line : expected) {
    const std::size_t at = line.find("FOLDER");
    if (at != std::string::npos) line.replace(at, 6, c.wholePath ? folder : workingFolder());
  }
  EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NamedFile, testing::ValuesIn(kNamedFiles),
                         [](const auto& info) { return std::string(info.param.title); });

// A name may hold bytes a terminal acts on, such as ESC: every line shows them escaped.
TEST(LoadEdges, NameIsEscapedInItsLines) {
  TempDir dir;
  std::vector<hrana> hrany;
  std::vector<std::string> lines;
  EXPECT_FALSE(loadEdges(
      hrany, [&lines](const std::string& line) { lines.push_back(line); }, "a\x1b[2Jb.txt"));
  ASSERT_EQ(lines.size(), 1u);
  // Why it cannot be opened depends on the system: Windows allows no ESC in a name at all.
  EXPECT_EQ(lines[0].rfind("cannot open 'a\\x1b[2Jb.txt' in ", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace Scanfill
