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

// Numbers of up to 19 digits and a power of ten near 10^22 either way, where a value is a whole
// number and a power of ten that are both doubles exactly, or just no longer: 2^53 is the
// largest such whole number.
TEST(ReadNumber, ReadsShortNumbersAsTheStreamDoes) {
  for (const char* text : {"9007199254740992",
                           "9007199254740993",
                           "9007199254740992e22",
                           "9007199254740993e22",
                           "9007199254740992e-22",
                           "9007199254740993e-22",
                           "9007199254740992e23",
                           "1e22",
                           "1e23",
                           "1e-22",
                           "1e-23",
                           "0.0000000000000000000001",
                           "0.00000000000000000000001",
                           "4.35e-21",
                           "9999999999999999999",
                           "99999999999999999999",
                           "1844674407370955161.5",
                           "18446744073709551616",
                           "0.1",
                           "0.3",
                           "123.45",
                           "-6.02214076e23",
                           "7.0e-10"}) {
    EXPECT_EQ(byReadNumber(text), byTheStream(text)) << text;
  }
  // Random digits, 1 to 20 of them, the point anywhere or nowhere, and an exponent from -30
  // to 30 or none.
  std::mt19937 random(23);
  for (int i = 0; i < kRandomTexts; ++i) {
    std::string text;
    const auto digits = 1 + random() % 20;
    const auto point = random() % (digits + 2);
    for (unsigned d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 != 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    ASSERT_EQ(byReadNumber(text), byTheStream(text)) << text;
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
