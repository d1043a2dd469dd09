#pragma once

#include <cstddef>
#include <string_view>

#include "fill/read/byte_source.h"

namespace Scanfill {

// Bytes in memory handed out in pieces of 1, 2, ... up to `largest` bytes in turn, then of 1
// again, so that a test can make any text run over from one piece into the next anywhere. With
// `largest` 1 they come a byte at a time. They must outlive the source.
class BytesInPieces final : public ByteSource {
 public:
  BytesInPieces(std::string_view bytes, std::size_t largest) : bytes_(bytes), largest_(largest) {}

  std::string_view read() override {
    pieceSize_ = pieceSize_ % largest_ + 1;
    const std::string_view piece = bytes_.substr(0, pieceSize_);
    bytes_.remove_prefix(piece.size());
    return piece;
  }

 private:
  std::string_view bytes_;
  std::size_t largest_;
  std::size_t pieceSize_ = 0;
};

}  // namespace Scanfill
