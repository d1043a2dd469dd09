/*
 * Writes graded cases as the JSON an autograder reads. resultsJson lays out the object and passes
 * names and outputs through jsonString, which escapes them and replaces bytes that are not UTF-8,
 * so the result is valid JSON whatever a file name holds.
 */
#include "cli/check_json.h"

#include <cstdio>

namespace Scanfill {
namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 where none begins there.
std::size_t utf8Length(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    // Reading past the end gives 0, which is no continuation byte, so a sequence cut short at the
    // end of the text is refused without a separate check.
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned first = byte(at);
  const auto follows = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
  if (first >= 0xC2 && first <= 0xDF) return follows(at + 1) ? 2 : 0;
  if (first >= 0xE0 && first <= 0xEF) {
    const unsigned second = byte(at + 1);
    // After E0 a second byte below A0 would be an overlong form, and after ED one from A0 up a
    // surrogate; UTF-8 allows neither.
    const bool fits = (first == 0xE0 && second >= 0xA0) || (first == 0xED && second < 0xA0) ||
                      (first != 0xE0 && first != 0xED);
    return fits && follows(at + 1) && follows(at + 2) ? 3 : 0;
  }
  if (first >= 0xF0 && first <= 0xF4) {
    const unsigned second = byte(at + 1);
    // Likewise F0 needs 90 or more, and F4 less than 90, to stay within U+10FFFF.
    const bool fits = (first == 0xF0 && second >= 0x90) || (first == 0xF4 && second < 0x90) ||
                      (first > 0xF0 && first < 0xF4);
    return fits && follows(at + 1) && follows(at + 2) && follows(at + 3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string json = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = utf8Length(text, i);
      json += length > 0 ? text.substr(i, length) : "\\ufffd";
      // A bad byte is replaced alone and reading resumes at the next: E2 82 at the end of a text
      // gives two replacement characters.
      i += length > 0 ? length : 1;
      continue;
    }
    if (c == '"' || c == '\\') {
      json += '\\';
      json += static_cast<char>(c);
    } else if (c == '\n') {
      json += "\\n";
    } else if (c == '\t') {
      json += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      json += escaped;
    } else {
      json += static_cast<char>(c);
    }
    ++i;
  }
  return json + "\"";
}

std::string resultsJson(const std::vector<GradedCase>& cases) {
  int score = 0;
  for (const GradedCase& graded : cases) score += graded.passed ? 1 : 0;
  std::string json = "{\n  \"score\": " + std::to_string(score) + ",\n  \"tests\": [";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const GradedCase& graded = cases[i];
    json += i == 0 ? "\n" : ",\n";
    json += "    {\"name\": " + jsonString(graded.name) +
            ", \"score\": " + (graded.passed ? "1" : "0") +
            ", \"max_score\": 1, \"output\": " + jsonString(graded.output) + "}";
  }
  return json + (cases.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

}  // namespace Scanfill
