/*
 * Checks the reader against the stored table of outcomes, so no stream of the local library takes
 * part. The fixed texts are compared one by one, whole and in pieces, and the random ones through
 * a single digest. A last test drives the timer with a made-up clock to end a reading early.
 */
#include "fill/read/read_number.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/number_texts.h"

namespace Scanfill {
namespace {

// Keeps messages short: a text of 5001 characters shows its first 40 and "...".
std::string shown(const std::string& text) {
  return '"' + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + '"';
}

// The reader does what the desktop's stream does, on every port, whatever its own library's
// stream does.
TEST(ReadNumber, ReadsAsTheDesktopStreamDoes) {
  const DesktopOutcomes desktop = readDesktopOutcomes();
  const std::vector<std::string> texts = numberTexts();
  // Fatal on purpose, since the loop indexes both lists by the same `i`.
  ASSERT_EQ(desktop.texts.size(), texts.size()) << "tests/data/read_number.outcomes";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(byReadNumber(texts[i]), desktop.texts[i]) << shown(texts[i]);
  }
}

// A number may run over from one piece of the input into the next, anywhere.
TEST(ReadNumber, ReadsTextInPiecesAsTheDesktopStreamDoes) {
  const DesktopOutcomes desktop = readDesktopOutcomes();
  const std::vector<std::string> texts = numberTexts();
  ASSERT_EQ(desktop.texts.size(), texts.size()) << "tests/data/read_number.outcomes";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Pieces of one byte put a boundary between every two characters; up to 5, the boundaries fall
    // unevenly.
    for (const std::size_t largestPiece : {1, 5}) {
      EXPECT_EQ(byReadNumber(texts[i], largestPiece), desktop.texts[i])
          << shown(texts[i]) << " in pieces of up to " << largestPiece << " bytes";
    }
  }
}

TEST(ReadNumber, ReadsRandomTextAsTheDesktopStreamDoes) {
  // Seed and count have to be those behind the stored digest. A mismatch does not tell which text
  // differed.
  std::mt19937 random(11);
  std::uint64_t sum = kDigestStart;
  for (int i = 0; i < kRandomTexts; ++i) sum = digest(sum, byReadNumber(randomNumberText(random)));
  EXPECT_EQ(sum, readDesktopOutcomes().randomDigest);
}

TEST(ReadNumber, StopsInsideALongNumberWhenTold) {
  const std::string text = "1" + std::string(1'000'000, '0');
  MemoryBytes source(text);
  ByteReader in(source);
  // The timer's clock refers to `now` and moves it on by a whole interval at each look, so the
  // test waits for no real time.
  KeepAliveTimer::Clock::time_point now{};
  KeepAliveTimer timer([] { return false; }, [&] { return now += KeepAliveTimer::kInterval; });
  double value = 0.0;
  EXPECT_EQ(readNumber(in, value, timer), NumberRead::kStopped);
  // The text has 1,000,001 characters, so a smaller position shows that the reading ended inside
  // the number.
  EXPECT_LT(in.position(), 1'000'001);
}

}  // namespace
}  // namespace Scanfill
