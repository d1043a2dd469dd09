#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Scanfill {

// Where the edges are read from: the data file, or bytes a caller already holds. A source hands
// out its bytes in pieces of any size; ByteReader joins them up again.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The next piece of the input, at least one byte, valid until the next call; an empty piece
  // once the input has ended or can no longer be read. It is not called again after that.
  virtual std::string_view read() = 0;

  // Why the input could no longer be read, once read() has handed out an empty piece for that
  // reason, in the system's words ("Input/output error"); empty where the input ended. A read
  // error is never taken for the end: what came before it may be any part of the file.
  virtual std::string failure() const { return {}; }
};

// Bytes in memory, handed out in one piece. They must outlive the source.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}

  std::string_view read() override { return std::exchange(bytes_, {}); }

 private:
  std::string_view bytes_;
};

}  // namespace Scanfill
