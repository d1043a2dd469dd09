/*
 * Supplies the texts the number reader is tried on and turns each reading into an Outcome that can
 * be compared, printed or hashed. Outcomes of the fixed texts are matched with the table's by
 * position alone; those of random texts are folded into one digest. Both ways rest on order, so
 * changing the fixed list or the way random texts are drawn calls for a new table.
 */
#include "tests/number_texts.h"

#include <cstring>
#include <fstream>
#include <ostream>

#include "fill/read/read_number.h"
#include "tests/bytes_in_pieces.h"

namespace Scanfill {
namespace {

// The value's bits, which tell -0.0 from 0.0. (std::bit_cast is missing from older libraries,
// the browser build's among them.)
std::uint64_t bitsOf(double value) {
  // Copied bit for bit: 0.0 gives 0 and -0.0 gives 0x8000000000000000, though == holds them equal.
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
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

}  // namespace

// std::hex stays set on a stream until changed, so std::dec comes before the count: 16 consumed
// characters would otherwise print as 10.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << (o.number ? "number " : "no number ") << std::hex << o.bits << std::dec << ", "
             << o.consumed << " characters";
}

// Both sources are built but the reader gets one: a `largestPiece` of 0 selects the whole text,
// and the 1 then passed to the pieces just keeps their size above zero. The cast to the base class
// gives both arms of the choice one type.
Outcome byReadNumber(const std::string& text, std::size_t largestPiece) {
  MemoryBytes whole(text);
  BytesInPieces pieces(text, largestPiece == 0 ? 1 : largestPiece);
  ByteReader in(largestPiece == 0 ? static_cast<ByteSource&>(whole) : pieces);
  KeepAliveTimer timer;
  double value = 0.0;
  const bool number = readNumber(in, value, timer) == NumberRead::kNumber;
  // A failed reading reports 0 bits whatever it left in `value`, so two failures differ only in
  // the characters consumed.
  return {number, number ? bitsOf(value) : 0, static_cast<long long>(in.position())};
}

// Each fixed form gives two neighbouring entries, as "7", which ends with the input, and "7 9",
// where a space ends the number. The long texts follow, once each.
std::vector<std::string> numberTexts() {
  std::vector<std::string> texts;
  for (const char* text : kTexts) {
    texts.emplace_back(text);
    texts.push_back(std::string(text) + " 9");
  }
  const std::string nines(5000, '9');
  const std::string zeros(5000, '0');
  const std::string longTexts[] = {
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
  texts.insert(texts.end(), std::begin(longTexts), std::end(longTexts));
  return texts;
}

// The first draw sets the length and each later one a character, so the texts depend on the order
// of draws and of the alphabet. A first draw of 64 gives 1 + 64 % 30 = 5 characters; a later 33
// gives index 33 % 20 = 13, the point. With four of the 20 places, 0 comes up more often than
// other digits.
std::string randomNumberText(std::mt19937& random) {
  static const std::string alphabet = "0123456789000.eE+-x ";
  std::string text;
  for (auto n = 1 + random() % 30; n > 0; --n) text += alphabet[random() % alphabet.size()];
  return text;
}

// Shifting takes the bytes lowest first, 0x34 before 0x12 for 0x1234, so the sum is the same
// whatever the machine's byte order. The unsigned product wraps modulo 2^64, as the hash needs.
std::uint64_t digest(std::uint64_t sum, const Outcome& o) {
  const std::uint64_t fields[] = {o.number ? 1u : 0u, o.bits,
                                  static_cast<std::uint64_t>(o.consumed)};
  for (std::uint64_t field : fields) {
    for (int byte = 0; byte < 8; ++byte) {
      sum = (sum ^ ((field >> (8 * byte)) & 0xff)) * 1099511628211u;
    }
  }
  return sum;
}

// One line a text: "number BITS CONSUMED" or "none 0 CONSUMED", BITS in hexadecimal; then
// "random DIGEST".
DesktopOutcomes readDesktopOutcomes() {
  // If the file cannot be opened the loop never runs, and the result is an empty list with digest
  // 0.
  std::ifstream in(SCANFILL_TEST_DATA "/read_number.outcomes");
  DesktopOutcomes outcomes;
  std::string kind;
  while (in >> kind) {
    if (kind == "random") {
      in >> std::hex >> outcomes.randomDigest >> std::dec;
      // The digest ends the table; lines after it are not read.
      break;
    }
    // The line "number 3ff0000000000000 1" becomes {true, the bits of 1.0, 1}. The base has to go
    // back to decimal before the count, or a 10 there would be read as 16.
    Outcome o{kind == "number", 0, 0};
    in >> std::hex >> o.bits >> std::dec >> o.consumed;
    outcomes.texts.push_back(o);
  }
  return outcomes;
}

}  // namespace Scanfill
