#include "fill/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace Scanfill {
namespace {

using namespace std::string_literals;

// Text that is shown as it is: folders as they are named on both systems, UTF-8 beyond ASCII
// of every length, and characters next to the escaped ranges.
TEST(EscapeForDisplay, KeepsPrintableTextReadable) {
  const std::string kept[] = {
      "/home/ann",
      "Z:\\tmp\\scanfill-test-0a1b2c3d",
      "/home/zo\xc3\xab/Bilder \"neu\" 'x' ~!@#$%^&*()",  // ë, two bytes.
      "/tmp/\xe6\x97\xa5\xe6\x9c\xac",                    // 日本, three bytes each.
      "/tmp/\xf0\x9f\x93\x81",                            // A folder emoji, four bytes.
      "\xc2\xa0\xc2\xbf",                      // U+00A0 and U+00BF, just past the C1 controls.
      "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa0",  // U+200D, U+202F, U+2060 beside the escaped ones.
      "\xef\xbf\xbd\xf4\x8f\xbf\xbf",          // U+FFFD and U+10FFFF, the last code point.
      "\xed\x9f\xbf\xee\x80\x80",              // U+D7FF and U+E000 around the surrogates.
  };
  for (const std::string& text : kept) EXPECT_EQ(escapeForDisplay(text), text);
}

TEST(EscapeForDisplay, EscapesWhatControlsATerminalOrTheLayout) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"/tmp/a\x1b[31mred", "/tmp/a\\x1b[31mred"},
      {"a\nb\rc\td\be", "a\\x0ab\\x0dc\\x09d\\x08e"},
      {"nul\0end"s, "nul\\x00end"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9bm", "csi\\xc2\\x9bm"},                 // U+009B, a C1 control.
      {"c1\xc2\x80\xc2\x9f", "c1\\xc2\\x80\\xc2\\x9f"},   // U+0080 and U+009F.
      {"\xe2\x80\xaeTXT.exe", "\\xe2\\x80\\xaeTXT.exe"},  // U+202E, right-to-left override.
      {"a\xe2\x80\xa8Z\xe2\x80\xa9", "a\\xe2\\x80\\xa8Z\\xe2\\x80\\xa9"},  // U+2028, U+2029.
      {"\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f", "\\xd8\\x9c\\xe2\\x80\\x8e\\xe2\\x80\\x8f"},
      {"\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x80\\xaa\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapeForDisplay(c.text), c.shown) << c.shown;
}

// Each byte that belongs to no well-formed character is escaped on its own, and what follows
// it is read afresh, so that one bad byte does not swallow a good character after it.
TEST(EscapeForDisplay, EscapesBytesThatAreNotWellFormedUtf8) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"a\x9bz", "a\\x9bz"},                         // A stray continuation byte.
      {"\xff\xfe", "\\xff\\xfe"},                    // Bytes that never start one.
      {"\xc3", "\\xc3"},                             // Cut short at the end.
      {"\xe6\x97", "\\xe6\\x97"},                    // Cut short at the end.
      {"\xe6\x97z", "\\xe6\\x97z"},                  // Cut short by ASCII.
      {"\xc3\xc3\xab", "\\xc3\xc3\xab"},             // Cut short by another character.
      {"\xc0\xaf\xc1\xbf", "\\xc0\\xaf\\xc1\\xbf"},  // Overlong two-byte forms.
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},           // An overlong three-byte form.
      {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},  // An overlong four-byte form.
      {"\xed\xa0\x80\xed\xbf\xbf", "\\xed\\xa0\\x80\\xed\\xbf\\xbf"},  // Surrogates.
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                    // Beyond U+10FFFF.
      {"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapeForDisplay(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace Scanfill
