// The number reader against the standard library's stream, where that stream is the desktop's
// (libstdc++'s): the behaviour to match, and the table of outcomes every port is checked against.
#include <gtest/gtest.h>

#include <cstring>
#include <locale>
#include <random>
#include <sstream>
#include <string>

#include "tests/number_texts.h"

namespace Scanfill {
namespace {

// The standard library's reading, the behaviour to match.
Outcome byTheStream(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in.unsetf(std::ios::skipws);
  double value = 0.0;
  const bool number = static_cast<bool>(in >> value);
  in.clear();
  const std::streamoff position = in.tellg();
  const long long consumed = position == -1 ? static_cast<long long>(text.size()) : position;
  std::uint64_t bits = 0;
  if (number) std::memcpy(&bits, &value, sizeof bits);
  return {number, bits, consumed};
}

std::string shown(const std::string& text) {
  return '"' + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + '"';
}

TEST(ReadNumber, ReadsAsTheStreamDoes) {
  for (const std::string& text : numberTexts()) {
    EXPECT_EQ(byReadNumber(text), byTheStream(text)) << shown(text);
  }
}

TEST(ReadNumber, ReadsRandomTextAsTheStreamDoes) {
  std::mt19937 random(11);
  for (int i = 0; i < kRandomTexts; ++i) {
    const std::string text = randomNumberText(random);
    ASSERT_EQ(byReadNumber(text), byTheStream(text)) << shown(text);
  }
}

// The table the other ports are checked against holds what this stream does.
TEST(ReadNumber, DesktopOutcomesAreTheStreams) {
  const DesktopOutcomes desktop = readDesktopOutcomes();
  const std::vector<std::string> texts = numberTexts();
  ASSERT_EQ(desktop.texts.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(desktop.texts[i], byTheStream(texts[i])) << shown(texts[i]);
  }
  std::mt19937 random(11);
  std::uint64_t sum = kDigestStart;
  for (int i = 0; i < kRandomTexts; ++i) sum = digest(sum, byTheStream(randomNumberText(random)));
  EXPECT_EQ(desktop.randomDigest, sum);
}

}  // namespace
}  // namespace Scanfill
