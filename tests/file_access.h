#pragma once

namespace Scanfill {

// While it lives, the calling thread opens files with the permissions of the unprivileged user
// "nobody" (65534). Root may open every file, so a test that needs a file to be unreadable
// even when run as root takes these permissions for the moment. For any other user nothing
// changes: the permissions are already those of an ordinary user.
class FileAccessAsNobody {
 public:
  FileAccessAsNobody();
  FileAccessAsNobody(const FileAccessAsNobody&) = delete;
  FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;
  ~FileAccessAsNobody();

 private:
  bool changed_ = false;
};

}  // namespace Scanfill
