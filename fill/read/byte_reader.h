#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fill/read/byte_source.h"

namespace Scanfill {

// Reads a ByteSource one byte at a time, across its pieces, and counts the bytes it has moved
// past. Looking at the current byte and moving on cost a comparison each; only the step from
// one piece to the next calls the source.
class ByteReader {
 public:
  // What peek() and advance() give at the end of the input.
  static constexpr int kEnd = -1;
  // How many bytes from the mark on markedText() keeps at most.
  static constexpr std::size_t kMarkedLength = 17;

  explicit ByteReader(ByteSource& source) : source_(source) {}
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  // The byte where reading stands, as an unsigned char, or kEnd once the input has ended.
  int peek() { return next_ != end_ ? static_cast<unsigned char>(*next_) : nextPiece(); }

  // Moves past the byte where reading stands, which must not be the end, and returns the next.
  int advance() {
    ++next_;
    return peek();
  }

  // Why the input could no longer be read, once peek() has given kEnd for that reason; empty
  // where it ended, or has not yet.
  std::string failure() const { return ended_ ? source_.failure() : std::string(); }

  // How many bytes reading has moved past since the start of the input.
  std::int64_t position() const { return before_ + (next_ - begin_); }

  // Marks where reading stands, for markedText(). The marked text may run on into later pieces:
  // what the source's earlier pieces held of it is kept when reading moves on.
  void mark() {
    mark_ = position();
    carried_.clear();
  }

  // The bytes from the mark to where reading stands, the first kMarkedLength of them at most.
  std::string markedText() const;

 private:
  // Moves on to the source's next piece; returns its first byte, or kEnd.
  int nextPiece();
  // The part of the current piece from the mark up to `until`, at most `room` bytes of it.
  std::string_view markedPart(const char* until, std::size_t room) const;

  ByteSource& source_;
  const char* begin_ = nullptr;  // The current piece, and where reading stands in it.
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  std::int64_t before_ = 0;  // The bytes of the pieces before the current one.
  bool ended_ = false;
  std::int64_t mark_ = 0;
  std::string carried_;  // What earlier pieces held of the marked text.
};

}  // namespace Scanfill
