#pragma once

#include <string>
#include <string_view>

namespace Scanfill {

// A file's or a folder's name as a message shows it: as it is where it holds only letters and
// digits of ASCII and . _ - + , @ % = ~ / \ : (data.txt, polygons/a.txt, C:\Users\ann), and in
// single quotes otherwise, so that a name with spaces, quotes or other punctuation cannot be
// read as part of the message ('a.txt in /etc', '', 'my polygons'). Either way, what could
// upset a terminal is escaped as escapeForDisplay escapes it (fill/shown_text.h), and within
// quotes a quote is escaped too (\x27).
std::string shownName(std::string_view name);

}  // namespace Scanfill
