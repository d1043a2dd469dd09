#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Scanfill {

// Pieces of the lines a check writes.

// A call of a trace as a line quotes it, `line 132 101 167 101`: the text of their trace escaped
// for the terminal (escapeForDisplay), and cut short after 80 bytes.
std::string shownCall(std::string_view text);

// A count and its noun, the thousands set apart: "1 call", "5,009,365 calls".
std::string counted(std::int64_t count, std::string_view one, std::string_view many);

// A whole number, the thousands set apart: "5,009,365".
std::string grouped(std::int64_t number);

}  // namespace Scanfill
