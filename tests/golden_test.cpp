// Runs scanfill-trace on every tests/data/NAME.txt and compares its output with NAME.calls, the
// call log worked out from the rules, and its standard error with NAME.stderr (empty if absent).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace Scanfill {
namespace {

namespace fs = std::filesystem;

// Read as text: a Windows program ends its lines with \r\n, and the logs hold lines.
std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string runAndCapture(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[4096];
  for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SCANFILL_TEST_DATA)) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Golden : public testing::TestWithParam<std::string> {};

TEST_P(Golden, TraceMatchesCallLog) {
  const fs::path data = SCANFILL_TEST_DATA;
  const fs::path calls = data / (GetParam() + ".calls");
  const fs::path errors = data / (GetParam() + ".stderr");
  ASSERT_TRUE(fs::exists(calls)) << calls;
  TempDir dir;
  fs::copy_file(data / (GetParam() + ".txt"), dir.path() / "data.txt");
  const std::string output = runAndCapture(std::string(SCANFILL_TRACE) + " 2>stderr.txt");
  EXPECT_EQ(output, readFile(calls));
  EXPECT_EQ(readFile(dir.path() / "stderr.txt"), fs::exists(errors) ? readFile(errors) : "");
}

INSTANTIATE_TEST_SUITE_P(Data, Golden, testing::ValuesIn(caseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace Scanfill
