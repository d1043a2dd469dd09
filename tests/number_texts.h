#pragma once

// The texts the number reader is checked on, and what one reading of a text does. The desktop
// stream's outcomes for them, libstdc++'s `std::istream >> double` in the classic locale, are
// kept in tests/data/read_number.outcomes: the stream tests check that table against the stream
// wherever the standard library is libstdc++, and every port checks the reader against it,
// also where the library's own stream reads otherwise (libc++'s, in the browser build, takes
// hexadecimal digits, "inf" and "nan", and fails on values too small for a double).

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace Scanfill {

// What one reading does: whether it read a number, the value's bits, and how many characters
// it consumed.
struct Outcome {
  bool number;
  std::uint64_t bits;
  long long consumed;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o);

// The reader's outcome, on the text handed out whole, or in pieces of 1 up to `largestPiece`
// bytes in turn.
Outcome byReadNumber(const std::string& text, std::size_t largestPiece = 0);

// Forms around every corner of the grammar and of the value's range, each also followed by white
// space and more text; then numbers longer than the digits the reader keeps, whose value still
// comes out as the stream's, from what the dropped digits add and from where they move the point.
std::vector<std::string> numberTexts();

// Random texts of the characters numbers are made of, and a few that end them: the same ones
// with every standard library, drawn straight from the generator's output.
inline constexpr int kRandomTexts = 200'000;
std::string randomNumberText(std::mt19937& random);

// Adds an outcome to a running digest (FNV-1a over its fields), by which the outcomes of all
// random texts are compared at once.
std::uint64_t digest(std::uint64_t sum, const Outcome& o);
inline constexpr std::uint64_t kDigestStart = 14695981039346656037u;

// The desktop stream's outcomes: those of numberTexts() in order, and the digest of those of the
// random texts drawn from std::mt19937(11).
struct DesktopOutcomes {
  std::vector<Outcome> texts;
  std::uint64_t randomDigest = 0;
};
DesktopOutcomes readDesktopOutcomes();

}  // namespace Scanfill
