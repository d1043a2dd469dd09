#include "fill/read_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace Scanfill {
namespace {

// What one reading does: whether it read a number, the value's bits, and how many characters
// it consumed.
struct Outcome {
  bool number;
  std::uint64_t bits;
  std::streamoff consumed;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << (o.number ? "number " : "no number ") << std::hex << o.bits << std::dec << ", "
             << o.consumed << " characters";
}

// The standard library's reading, the behaviour to match.
Outcome byTheStream(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in.unsetf(std::ios::skipws);
  double value = 0.0;
  const bool number = static_cast<bool>(in >> value);
  in.clear();
  const std::streamoff position = in.tellg();
  const std::streamoff consumed = position == -1 ? std::streamoff(text.size()) : position;
  return {number, number ? std::bit_cast<std::uint64_t>(value) : 0, consumed};
}

Outcome byReadNumber(const std::string& text) {
  std::istringstream in(text);
  Heartbeat heartbeat;
  double value = 0.0;
  const bool number = readNumber(*in.rdbuf(), value, heartbeat) == NumberRead::kNumber;
  return {number, number ? std::bit_cast<std::uint64_t>(value) : 0,
          in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in)};
}

// Forms around every corner of the grammar and of the value's range.
const char* const kTexts[] = {"0",
                              "7",
                              "-7",
                              "+7",
                              "-0",
                              "+0",
                              "007",
                              "-000",
                              "1.5",
                              "-.5",
                              ".5",
                              "5.",
                              ".",
                              "-.",
                              "+",
                              "-",
                              "1e5",
                              "1E5",
                              "1e+5",
                              "1e-5",
                              "1e",
                              "1e+",
                              "1e-",
                              "1ex",
                              "1e+x",
                              "e5",
                              ".e5",
                              "1.e5",
                              "1.5.6",
                              "1e5e6",
                              "1e5.6",
                              "1e05",
                              "--1",
                              "+-1",
                              "1-2",
                              "1+2",
                              "100-200",
                              "12abc",
                              "0x1A",
                              "inf",
                              "nan",
                              "1,5",
                              "  5",
                              "1e308",
                              "1.7976931348623157e308",
                              "1.7976931348623158e308",
                              "1.797693134862315807e308",
                              "1.8e308",
                              "-1e309",
                              "1e400",
                              "4.9406564584124654e-324",
                              "2.4703282292062327e-324",
                              "2.4703282292062328e-324",
                              "1e-400",
                              "-1e-400",
                              "0.1",
                              "0.30000000000000004",
                              "9007199254740993",
                              "123456789012345678901234567890",
                              "0.000000000000000000000000000001",
                              "1e-0",
                              "0e999999999999999999999",
                              "1e99999999999999999",
                              "1e-99999999999999999",
                              "-0.0e-7",
                              "2.2250738585072011e-308",
                              "2.2250738585072014e-308"};

TEST(ReadNumber, ReadsAsTheStreamDoes) {
  for (const char* text : kTexts) {
    EXPECT_EQ(byReadNumber(text), byTheStream(text)) << '"' << text << '"';
    // The same followed by white space and more text.
    const std::string more = std::string(text) + " 9";
    EXPECT_EQ(byReadNumber(more), byTheStream(more)) << '"' << more << '"';
  }
}

// Random texts of the characters numbers are made of, and a few that end them.
TEST(ReadNumber, ReadsRandomTextAsTheStreamDoes) {
  const std::string alphabet = "0123456789000.eE+-x ";
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 30);
  for (int i = 0; i < 200'000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    ASSERT_EQ(byReadNumber(text), byTheStream(text)) << '"' << text << '"';
  }
}

// Numbers longer than the digits kept: the value still comes out as the stream's, from what
// the dropped digits add and from where they move the point.
TEST(ReadNumber, LongNumbersReadAsTheStreamDoes) {
  const std::string nines(5000, '9');
  const std::string zeros(5000, '0');
  const std::string texts[] = {
      "1" + zeros,                   // 1e5000: too large.
      "1" + zeros + "e-5000",        // The point moved back: exactly 1.
      "0." + zeros + "1",            // 1e-5001: too small, zero.
      "0." + zeros + "1e5000",       // 0.1.
      "1." + zeros + "1",            // Just above 1, by far less than a double can show.
      "2.2250738585072011" + nines,  // Near the smallest normal double, rounded from far digits.
      "0.1" + zeros + "1",           // A dropped digit that is not zero.
      "9007199254740993" + zeros + "e-5000",
      "9007199254740992." + zeros + "1",  // Half-way, with a last digit that breaks the tie.
      "1e" + zeros + "5",                 // An exponent with many leading zeros.
      std::string(3000, '0') + "12.5",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(byReadNumber(text), byTheStream(text)) << text.substr(0, 40) << "...";
  }
}

TEST(ReadNumber, StopsInsideALongNumberWhenTold) {
  std::istringstream in("1" + std::string(1'000'000, '0'));
  Heartbeat::Clock::time_point now{};
  Heartbeat heartbeat([] { return false; }, [&] { return now += Heartbeat::kInterval; });
  double value = 0.0;
  EXPECT_EQ(readNumber(*in.rdbuf(), value, heartbeat), NumberRead::kStopped);
  EXPECT_LT(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in), 1'000'001);
}

}  // namespace
}  // namespace Scanfill
