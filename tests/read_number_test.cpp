#include "fill/read_number.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "tests/number_texts.h"

namespace Scanfill {
namespace {

std::string shown(const std::string& text) {
  return '"' + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + '"';
}

// The reader does what the desktop's stream does, on every port, whatever its own library's
// stream does.
TEST(ReadNumber, ReadsAsTheDesktopStreamDoes) {
  const DesktopOutcomes desktop = readDesktopOutcomes();
  const std::vector<std::string> texts = numberTexts();
  ASSERT_EQ(desktop.texts.size(), texts.size()) << "tests/data/read_number.outcomes";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(byReadNumber(texts[i]), desktop.texts[i]) << shown(texts[i]);
  }
}

TEST(ReadNumber, ReadsRandomTextAsTheDesktopStreamDoes) {
  std::mt19937 random(11);
  std::uint64_t sum = kDigestStart;
  for (int i = 0; i < kRandomTexts; ++i) sum = digest(sum, byReadNumber(randomNumberText(random)));
  EXPECT_EQ(sum, readDesktopOutcomes().randomDigest);
}

TEST(ReadNumber, StopsInsideALongNumberWhenTold) {
  std::istringstream in("1" + std::string(1'000'000, '0'));
  KeepAliveTimer::Clock::time_point now{};
  KeepAliveTimer timer([] { return false; }, [&] { return now += KeepAliveTimer::kInterval; });
  double value = 0.0;
  EXPECT_EQ(readNumber(*in.rdbuf(), value, timer), NumberRead::kStopped);
  EXPECT_LT(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in), 1'000'001);
}

}  // namespace
}  // namespace Scanfill
