#include "fill/read/load_edges.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "fill/read/byte_reader.h"
#include "fill/read/enough_memory.h"
#include "fill/read/read_number.h"
#include "fill/read/shown_name.h"
#include "fill/seams.h"
#include "fill/shown_text.h"

namespace Scanfill {
namespace {

constexpr int kNumbersPerRecord = 4;
constexpr std::size_t kQuotedLength = 16;  // Characters of offending text shown in a message.
constexpr std::size_t kListedLines = 3;    // Line numbers listed for edges stored upside down.

// White space as the classic locale knows it: space, \t, \n, \v, \f and \r.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Shows a piece of the input in a message: printable ASCII as it is, anything else escaped, so
// that a binary file cannot send control sequences to the user's terminal. Quotes and
// backslashes are escaped too, so that the quoted text cannot be mistaken for anything else.
std::string quote(const std::string& text, bool cut) {
  std::string quoted = "\"";
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      quoted += static_cast<char>(c);
    } else {
      appendEscapedByte(quoted, c);
    }
  }
  return quoted + (cut ? "...\"" : "\"");
}

// Walks the records of one input, counting lines so that problems can be located. Lines and
// records are counted in 64 bits on every system: a file of a few gigabytes holds more than
// 2^31 of them, and a long is 32 bits on 64-bit Windows.
class RecordReader {
 public:
  RecordReader(ByteSource& in, KeepAliveTimer& timer) : in_(in), timer_(timer) {}

  struct Numbers {
    int count;        // How many of the record's numbers were read.
    bool endOfInput;  // Whether reading stopped because the input ended before a number.
  };

  // Reads up to four numbers, stopping at the end of the input or at text that is not a number.
  // A stop the timer asks for counts as the end. Where a number cannot be read, failedText()
  // tells what stands there.
  Numbers readNumbers(double (&values)[kNumbersPerRecord]) {
    for (int i = 0; i < kNumbersPerRecord; ++i) {
      if (!skipSpace() || in_.peek() == ByteReader::kEnd) return {i, true};
      in_.mark();
      switch (readNumber(in_, values[i], timer_)) {
        case NumberRead::kNumber:
          break;
        case NumberRead::kNotANumber:
          return {i, false};
        case NumberRead::kStopped:
          return {i, true};
      }
    }
    return {kNumbersPerRecord, false};
  }

  // Consumes the one character that follows every record, whatever it is. Returns false when
  // the input has ended.
  bool skipSeparator() {
    const int c = in_.peek();
    if (c == ByteReader::kEnd) return false;
    if (c == '\n') ++line_;
    in_.advance();
    return true;
  }

  // Skips white space by hand rather than leaving it to the number, to count line ends.
  // Returns false once the timer says to stop.
  bool skipSpace() {
    for (int c = in_.peek(); c != ByteReader::kEnd && isSpace(c); c = in_.advance()) {
      if (c == '\n') ++line_;
      if (!timer_.count()) return false;
    }
    return true;
  }

  // The text that stands where the last number could not be read, as a message quotes it: what
  // reading the number consumed, then what follows up to white space, the first kQuotedLength
  // characters of it. What was consumed holds no white space.
  std::string failedText() {
    std::string text = in_.markedText();
    static_assert(ByteReader::kMarkedLength > kQuotedLength);
    if (text.size() > kQuotedLength) return quote(text.substr(0, kQuotedLength), true);
    for (int c = in_.peek(); c != ByteReader::kEnd && !isSpace(c); c = in_.advance()) {
      if (text.size() == kQuotedLength) return quote(text, true);
      text += static_cast<char>(c);
    }
    return quote(text, false);
  }

  std::int64_t line() const { return line_; }

  // Why the input could no longer be read, once it could not; empty otherwise.
  std::string failure() const { return in_.failure(); }

 private:
  ByteReader in_;
  KeepAliveTimer& timer_;
  std::int64_t line_ = 1;
};

// The edges read so far, gathered in blocks of a fixed size: a list that grew by doubling would
// now and then copy all it holds in one go, tens of milliseconds for a million edges. Once the
// reading is over, the blocks go into the list a block at a time. The first block starts small
// and doubles up to the full size, so that a file of a few edges takes memory for a few edges,
// not 640 kB; no doubling copies more than one block.
class EdgeBlocks {
 public:
  void add(const hrana& e) {
    if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
      const std::size_t room = blocks_.empty() ? kFirstBlockSize : kBlockSize;
      blocks_.emplace_back().reserve(room);
    }
    std::vector<hrana>& block = blocks_.back();
    if (block.size() == block.capacity()) block.reserve(std::min(2 * block.size(), kBlockSize));
    block.push_back(e);
    ++count_;
  }

  // Appends the edges to hrany, in the order they came. Returns false once the timer says
  // to stop.
  bool moveInto(std::vector<hrana>& hrany, KeepAliveTimer& timer) {
    hrany.reserve(hrany.size() + count_);
    for (std::vector<hrana>& block : blocks_) {
      hrany.insert(hrany.end(), block.begin(), block.end());
      const std::size_t moved = block.size();
      std::vector<hrana>().swap(block);
      if (!timer.count(moved)) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kBlockSize = 16384;
  static constexpr std::size_t kFirstBlockSize = 64;

  std::vector<std::vector<hrana>> blocks_;
  std::size_t count_ = 0;
};

std::string upsideDownReport(const char* name, std::int64_t count,
                             const std::vector<std::int64_t>& lines) {
  std::string report = std::string(name) + ": " + std::to_string(count) +
                       (count == 1 ? " edge lists its upper endpoint first and takes"
                                   : " edges list their upper endpoint first and take") +
                       " no part in the fill (line" + (count == 1 ? "" : "s");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    report += (i == 0 ? " " : ", ") + std::to_string(lines[i]);
  }
  if (count > static_cast<std::int64_t>(lines.size())) report += ", ...";
  return report + ")";
}

// The line saying that the data file `shown` (as shownName shows it) cannot be opened: where
// it was looked for, and why not. The folder's name comes from the system, and is shown as a
// file's name is.
std::string cannotOpen(const std::string& shown, const DataFileError& error) {
  const std::string folder = error.folder.empty() ? std::string() : shownName(error.folder);
  return "cannot open " + shown + (folder.empty() ? "" : " in " + folder) + ": " + error.reason;
}

// Reads the records of `in` into hrany, as readEdges says, counting the edges kept in `stored`.
// Returns false where the input could not be read to its end, and says why in `failure`: nothing
// else about the input is reported then, since what was read of it may be any part of it.
bool readRecords(ByteSource& in, std::vector<hrana>& hrany, const Diagnostics& diagnostics,
                 const char* name, KeepAliveTimer& timer, const RecordSink& records,
                 std::size_t& stored, std::string& failure) {
  RecordReader reader(in, timer);
  EdgeBlocks edges;
  std::int64_t upsideDown = 0;
  std::vector<std::int64_t> upsideDownLines;
  std::string stop;           // Where and why reading stopped before the end, if it did.
  std::int64_t lastLine = 0;  // The line of the record before, and how many began on it.
  std::int64_t onLine = 0;

  // A run that is told to stop reports nothing about the part of the file it did not read.
  for (;;) {
    if (!reader.skipSpace()) return true;
    const std::int64_t line = reader.line();
    double v[kNumbersPerRecord];
    const auto [count, endOfInput] = reader.readNumbers(v);
    if (timer.stopped()) return true;
    if (count < kNumbersPerRecord) {
      // Running out of input before a record starts is the normal end of the file.
      if (endOfInput && count > 0) {
        stop = std::string(name) + ":" + std::to_string(line) +
               ": reading stopped: the file ends inside the record that starts here (" +
               std::to_string(count) + " of 4 numbers)";
      } else if (!endOfInput) {
        stop = std::string(name) + ":" + std::to_string(reader.line()) +
               ": reading stopped: expected a number, found " + reader.failedText();
      }
      break;
    }
    const auto [x1, y1, x2, y2] = v;
    const bool horizontal = y1 - y2 == 0.0;
    if (!horizontal) {
      edges.add({x1, y1, x2, y2, (x1 - x2) / (y1 - y2)});
      if (y1 < y2 && upsideDown++ < static_cast<std::int64_t>(kListedLines)) {
        upsideDownLines.push_back(line);
      }
    }
    if (records) {
      onLine = line == lastLine ? onLine + 1 : 1;
      lastLine = line;
      records({line, onLine, x1, y1, x2, y2, horizontal ? RecordRead::kDropped : stored, y1 < y2});
    }
    if (!horizontal) ++stored;
    if (!reader.skipSeparator() || !timer.count()) break;
  }
  if (timer.stopped()) return true;
  if (const std::string reason = reader.failure(); !reason.empty()) {
    failure = "cannot read " + std::string(name) + ": " + reason;
    return false;
  }
  if (diagnostics && !stop.empty()) diagnostics(stop);
  if (!edges.moveInto(hrany, timer)) return true;

  if (diagnostics && upsideDown > 0) {
    diagnostics(upsideDownReport(name, upsideDown, upsideDownLines));
  }
  return true;
}

}  // namespace

bool readEdges(ByteSource& in, std::vector<hrana>& hrany, const Diagnostics& diagnostics,
               const char* name) {
  KeepAliveTimer timer;
  return readEdges(in, hrany, diagnostics, name, timer);
}

bool readEdges(ByteSource& in, std::vector<hrana>& hrany, const Diagnostics& diagnostics,
               const char* name, KeepAliveTimer& timer, const RecordSink& records) {
  hrany.clear();
  std::size_t stored = 0;
  std::string failure;
  bool read = false;
  if (enoughMemoryFor([&] {
        read = readRecords(in, hrany, diagnostics, name, timer, records, stored, failure);
      })) {
    if (read) return true;
  } else {
    // What was read so far has been let go by now, so the line can be made.
    failure = "not enough memory for the edges of " + std::string(name) + ": it ran out after " +
              std::to_string(stored) + (stored == 1 ? " edge" : " edges");
  }
  std::vector<hrana>().swap(hrany);
  if (diagnostics) diagnostics(failure);
  return false;
}

std::string notEnoughMemory(const char* file, std::size_t edges) {
  return "not enough memory for the " + std::to_string(edges) + (edges == 1 ? " edge" : " edges") +
         " of " + shownName(file);
}

bool loadEdges(std::vector<hrana>& hrany, const Diagnostics& diagnostics, const char* file) {
  KeepAliveTimer timer;
  return loadEdges(hrany, diagnostics, timer, file);
}

bool loadEdges(std::vector<hrana>& hrany, const Diagnostics& diagnostics, KeepAliveTimer& timer,
               const char* file, const RecordSink& records) {
  hrany.clear();
  // A name given on a command line may hold anything a terminal would act on.
  const std::string shown = shownName(file);
  DataFileError error;
  const std::unique_ptr<ByteSource> bytes = openDataFile(file, error);
  if (!bytes) {
    if (diagnostics) diagnostics(cannotOpen(shown, error));
    return false;
  }
  return readEdges(*bytes, hrany, diagnostics, shown.c_str(), timer, records);
}

}  // namespace Scanfill
