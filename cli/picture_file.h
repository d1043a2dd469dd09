#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Scanfill {

// Whether the names `a` and `b` lead to one file that exists, whichever way each reaches it: a
// symbolic link, another hard link, another path. The system's own identity of a file decides:
// its device and inode, or on Windows its volume and file index.
bool sameFile(const std::string& a, const std::string& b);

// Where the picture goes: OUT is written whole or not at all. The picture is written into a new
// file of its own beside OUT, which takes OUT's place only once it holds every byte, so that OUT
// is either as it was or the whole new picture, whatever happens meanwhile (a signal, a full
// disk, another run writing OUT at the same time, no memory): the new file is removed unless it
// took OUT's place, and nothing else is ever removed or emptied. Where OUT is a symbolic link,
// the file it leads to is replaced and the link stays. Only a regular file is replaced: OUT that
// is a directory, a device or a FIFO is refused.
class PictureFile {
 public:
  // Makes the new file beside OUT, once OUT is found fit to be replaced: it names a regular file
  // that may be written, or none, in a folder where a file can be made. Returns null and says
  // why in `problem` where not.
  static std::unique_ptr<PictureFile> Create(const std::string& out, std::string& problem);

  PictureFile() = default;
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;
  // Removes the new file, unless it took OUT's place.
  virtual ~PictureFile() = default;

  // Writes `bytes` into the new file and puts it in OUT's place, with OUT's permissions where OUT
  // was there. Returns false and says why in `problem` where it cannot: OUT is then as it was.
  virtual bool Replace(std::string_view bytes, std::string& problem) = 0;
};

}  // namespace Scanfill
