#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "cli/picture_file.h"
#include "cli/windows_words.h"

// Names are UTF-8, and so is the program's code page (its manifest says so): the system's
// narrow functions take them as they are.
namespace Scanfill {
namespace {

// The folder a path's last part is in, with either kind of slash, or after a drive ("C:a.png").
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return ".";
}

// The new file while it may be left behind, for a console's Ctrl+C or close to remove: the
// handler runs on a thread of its own, and the file was opened to allow that.
std::string pendingName;
std::atomic<bool> pending{false};

BOOL WINAPI removePending(DWORD /*event*/) {
  if (pending.exchange(false)) DeleteFileA(pendingName.c_str());
  return FALSE;  // The program then ends as it would have.
}

class WindowsPictureFile final : public PictureFile {
 public:
  WindowsPictureFile(std::string target, std::string temporary, HANDLE file)
      : target_(std::move(target)), temporary_(std::move(temporary)), file_(file) {
    pendingName = temporary_;
    pending = true;
    SetConsoleCtrlHandler(removePending, TRUE);
  }

  ~WindowsPictureFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (pending.exchange(false)) DeleteFileA(temporary_.c_str());
    SetConsoleCtrlHandler(removePending, FALSE);
  }

  bool Replace(std::string_view bytes, std::string& problem) override {
    while (!bytes.empty()) {
      const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!WriteFile(file_, bytes.data(), part, &written, nullptr) || written == 0) {
        problem =
            systemReason(written == 0 && GetLastError() == 0 ? ERROR_DISK_FULL : GetLastError());
        return false;
      }
      bytes.remove_prefix(written);
    }
    // On the disk before it takes OUT's place: after a crash OUT is the old picture or the new.
    const bool closed = FlushFileBuffers(file_) && CloseHandle(file_);
    const DWORD error = GetLastError();
    file_ = INVALID_HANDLE_VALUE;
    if (!closed) {
      problem = systemReason(error);
      return false;
    }
    if (!moveIntoPlace()) {
      problem = systemReason(GetLastError());
      return false;
    }
    pending = false;
    return true;
  }

 private:
  // While another program has OUT open, or another run is putting its own picture in OUT's
  // place, Windows refuses the move for a moment: it is tried again for about a second.
  bool moveIntoPlace() const {
    for (int attempt = 0;; ++attempt) {
      if (MoveFileExA(temporary_.c_str(), target_.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
      }
      const DWORD error = GetLastError();
      if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 100) {
        SetLastError(error);
        return false;
      }
      Sleep(10);
    }
  }

  std::string target_;
  std::string temporary_;
  HANDLE file_;
};

// The system's identity of the file a name leads to: its volume and file index.
bool identity(const std::string& name, BY_HANDLE_FILE_INFORMATION& information) {
  const HANDLE file =
      CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return known && type == FILE_TYPE_DISK;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first;
  BY_HANDLE_FILE_INFORMATION second;
  return identity(a, first) && identity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

std::unique_ptr<PictureFile> PictureFile::Create(const std::string& out, std::string& problem) {
  const DWORD attributes = GetFileAttributesA(out.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) {
      problem = systemReason(error);
      return nullptr;
    }
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    problem = std::strerror(EISDIR);
    return nullptr;
  } else if (attributes & FILE_ATTRIBUTE_READONLY) {
    problem = std::strerror(EACCES);
    return nullptr;
  } else {
    // A device (NUL, CON, COM1) is no file on a disk.
    const HANDLE file = CreateFileA(out.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    const DWORD type = file != INVALID_HANDLE_VALUE ? GetFileType(file) : FILE_TYPE_DISK;
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (type != FILE_TYPE_DISK) {
      problem = "a device, not a regular file";
      return nullptr;
    }
  }
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  const std::string folder = folderOf(out);
  for (unsigned attempt = 0;; ++attempt) {
    const std::string temporary = folder + "\\.scanfill-" + std::to_string(GetCurrentProcessId()) +
                                  "-" + std::to_string(attempt) + ".tmp";
    const HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      return std::make_unique<WindowsPictureFile>(out, temporary, file);
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS || attempt == 100) {
      problem = (exists ? "cannot make a file in its folder: " : "") + systemReason(error);
      return nullptr;
    }
  }
}

}  // namespace Scanfill
