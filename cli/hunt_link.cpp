/*
 * Builds a link that holds a whole data file in its fragment: the bytes are framed as an
 * uncompressed zlib stream, and that stream is written in base64url.
 */
#include "cli/hunt_link.h"

#include <algorithm>
#include <cstdint>

namespace Scanfill {
namespace {

// A stored block holds at most this many bytes.
constexpr std::size_t kStoredBlock = 65535;

// Low byte first, as deflate writes a stored block's lengths: 5 becomes 05 00.
void putLittleEndian16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Both sums are reduced at every byte, so each fits in 16 bits when they are joined. For "a" both
// are 98, giving 0x00620062.
std::uint32_t adler32(std::string_view bytes) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t a = 1, b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<unsigned char>(c)) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

}  // namespace

std::string zlibStored(std::string_view bytes) {
  // CMF 0x78: deflate with a 32 kB window; FLG 0x01 makes CMF * 256 + FLG a multiple of 31.
  std::string out("\x78\x01", 2);
  std::size_t at = 0;
  // The body runs once even for empty input, since the stream needs a final block.
  do {
    const std::size_t length = std::min(kStoredBlock, bytes.size() - at);
    const bool last = at + length == bytes.size();
    // BFINAL, then BTYPE 00 (stored); the rest of the byte pads to the boundary.
    out += static_cast<char>(last ? 1 : 0);
    putLittleEndian16(out, static_cast<std::uint32_t>(length));
    // The length again with its bits inverted, as the format asks: for 5, FA FF.
    putLittleEndian16(out, static_cast<std::uint32_t>(~length & 0xFFFF));
    out.append(bytes.substr(at, length));
    at += length;
  } while (at < bytes.size());
  const std::uint32_t sum = adler32(bytes);
  // The checksum goes high byte first, unlike the lengths.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((sum >> shift) & 0xFF);
  return out;
}

std::string base64Url(std::string_view bytes) {
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::size_t i = 0;
  const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += kDigits[(group >> shift) & 63];
  }
  // One byte left gives two digits and two bytes give three: the byte 0x4D becomes "TQ".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    const std::uint32_t group = (byte(i) << 16) | (rest == 2 ? byte(i + 1) << 8 : 0);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    if (rest == 2) out += kDigits[(group >> 6) & 63];
  }
  return out;
}

std::string pageLink(const std::string& page, std::string_view data) {
  // Drops a fragment the address already has; without '#', find gives npos and the whole address
  // is kept.
  const std::string address = page.substr(0, page.find('#'));
  return address + "#data=" + base64Url(zlibStored(data));
}

}  // namespace Scanfill
