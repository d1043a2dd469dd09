/*
 * Steps from one piece of the source to the next, first saving the marked bytes, since the next
 * read() invalidates the piece that holds them.
 */
#include "fill/read/byte_reader.h"

#include <algorithm>

namespace Scanfill {

int ByteReader::nextPiece() {
  if (ended_) return kEnd;
  if (carried_.size() < kMarkedLength) {
    carried_ += markedPart(end_, kMarkedLength - carried_.size());
  }
  before_ += end_ - begin_;
  const std::string_view piece = source_.read();
  if (piece.empty()) {
    ended_ = true;
    // Equal pointers send a later peek() back here, where ended_ answers without another read(),
    // and leave position() at before_.
    begin_ = next_ = end_ = nullptr;
    return kEnd;
  }
  begin_ = next_ = piece.data();
  end_ = piece.data() + piece.size();
  return static_cast<unsigned char>(*next_);
}

std::string_view ByteReader::markedPart(const char* until, std::size_t room) const {
  if (begin_ == nullptr) return {};
  // The mark lies in this piece or before it.
  const std::int64_t offset = std::max<std::int64_t>(mark_ - before_, 0);
  // With mark_ 10 and before_ 8 the part starts at offset 2; a mark in an earlier piece gives 0.
  const std::string_view part(begin_ + offset, static_cast<std::size_t>(until - begin_ - offset));
  return part.substr(0, room);
}

std::string ByteReader::markedText() const {
  std::string text = carried_.substr(0, kMarkedLength);
  text += markedPart(next_, kMarkedLength - text.size());
  return text;
}

}  // namespace Scanfill
