#pragma once

#include <string>
#include <string_view>

namespace Scanfill {

// Diagnostic lines go to the user's terminal and are shown in the window, so text in them that
// the program did not write itself, from the data file or the file system, is escaped first.

// Appends byte `c` as \xNN, with two lower-case hexadecimal digits: how a line shows a byte that
// it must not show as it is.
void appendEscapedByte(std::string& line, unsigned char c);

// UTF-8 text, such as a folder's name, as a line shows it: readable, and unable to control the
// terminal or to break up or reorder the line. Printable characters stay as they are, ASCII and
// beyond it alike, quotes and backslashes included, so that /home/zoë and C:\Users\ann read as
// they are. Each byte of these is escaped with appendEscapedByte:
// - control characters: C0 (U+0000 to U+001F), DEL (U+007F) and C1 (U+0080 to U+009F), on which
//   terminals act (ESC and CSI begin control sequences, CR and BS rewrite the line);
// - the line and paragraph separators U+2028 and U+2029, and the bidirectional formatting
//   characters U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069, which break the
//   line or reorder what follows where Unicode text is laid out;
// - every byte that is not part of well-formed UTF-8 (a stray continuation byte, a sequence cut
//   short, an overlong form, a surrogate, anything beyond U+10FFFF), which a terminal may take
//   for a control character, such as 0x9b for CSI.
// A backslash is left alone since it separates Windows folders; text that itself holds a
// backslash, an x and two hexadecimal digits therefore reads like an escaped byte.
std::string escapeForDisplay(std::string_view text);

}  // namespace Scanfill
