#include <windows.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

#include "cli/check_files.h"
#include "cli/hunt_process.h"
#include "cli/windows_words.h"

namespace Scanfill {
namespace {

using Clock = std::chrono::steady_clock;

// The most a run may write to its standard output or error (see hunt_process_posix.cpp).
constexpr ULONGLONG kMostOutput = 256ull * 1024 * 1024;

// Handles a child inherits are made inheritable and closed again one child at a time: a child
// started meanwhile by another thread would inherit them too, and hold its sibling's files open.
std::mutex starting;

HANDLE inheritable(const std::wstring& name, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

ULONGLONG sizeOf(const std::wstring& name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

class WindowsProgram final : public Program {
 public:
  explicit WindowsProgram(const std::vector<std::string>& command) {
    for (const std::string& argument : command) {
      commandLine_ += (commandLine_.empty() ? L"" : L" ") + commandLineArgument(wideName(argument));
    }
  }

  ProgramRun Run(const std::string& folder, const std::string& scratch, double seconds,
                 const std::atomic<bool>& stop) const override;

 private:
  std::wstring commandLine_;
};

ProgramRun WindowsProgram::Run(const std::string& folder, const std::string& scratch,
                               double seconds, const std::atomic<bool>& stop) const {
  ProgramRun run;
  const std::wstring out = wideName(inFolder(scratch, "out"));
  const std::wstring err = wideName(inFolder(scratch, "err"));
  const std::wstring where = wideName(folder);
  std::wstring commandLine = commandLine_;
  PROCESS_INFORMATION process{};
  // What it starts belongs to a job of its own, which ends all of it at once.
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job != nullptr) {
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  {
    const std::lock_guard<std::mutex> held(starting);
    const HANDLE input = inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE output = inheritable(out, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE error = inheritable(err, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    const bool opened = input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE &&
                        error != INVALID_HANDLE_VALUE;
    const bool started = opened && CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr,
                                                  TRUE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                                                  nullptr, where.c_str(), &startup, &process);
    const DWORD why = GetLastError();
    for (const HANDLE handle : {input, output, error}) {
      if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
    if (!started) {
      if (job != nullptr) CloseHandle(job);
      run.problem = systemReason(why);
      return run;
    }
  }
  const bool inJob = job != nullptr && AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds));
  const auto endAll = [&] {
    if (inJob) TerminateJobObject(job, 1);
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  };
  run.end = ProgramRun::End::kExited;
  for (DWORD wait = 1;; wait = std::min<DWORD>(wait * 2, 20)) {
    if (WaitForSingleObject(process.hProcess, wait) == WAIT_OBJECT_0) break;
    const bool late = Clock::now() >= deadline;
    const bool tooMuch = sizeOf(out) > kMostOutput || sizeOf(err) > kMostOutput;
    if (stop || Interruptions::interrupted || late || tooMuch) {
      endAll();
      run.end = late ? ProgramRun::End::kTimedOut : ProgramRun::End::kStopped;
      if (tooMuch) {
        run.end = ProgramRun::End::kCrashed;
        run.problem = "it wrote more than 256 MB";
      }
      break;
    }
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  // Whatever it started and left running ends with it.
  if (inJob) TerminateJobObject(job, 1);
  if (job != nullptr) CloseHandle(job);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.status = status;
  // An exception nobody handled ends a program with its code, an NTSTATUS of severity error.
  if (run.end == ProgramRun::End::kExited && status >= 0xC0000000u) {
    run.end = ProgramRun::End::kCrashed;
  }
  std::string problem;
  readWholeFile(inFolder(scratch, "out"), run.out, problem);
  readWholeFile(inFolder(scratch, "err"), run.err, problem);
  return run;
}

BOOL WINAPI caught(DWORD /*event*/) {
  Interruptions::interrupted = true;
  return TRUE;
}

}  // namespace

std::atomic<bool> Interruptions::interrupted{false};

Interruptions::Interruptions() { SetConsoleCtrlHandler(caught, TRUE); }

// The program then ends as Ctrl-C ends a console program.
Interruptions::~Interruptions() {
  SetConsoleCtrlHandler(caught, FALSE);
  if (interrupted) ExitProcess(STATUS_CONTROL_C_EXIT);
}

std::unique_ptr<HuntFolder> HuntFolder::Create(std::string& problem) {
  wchar_t temporary[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  if (length == 0 || length > MAX_PATH) {
    problem = "cannot make a temporary folder: " + systemReason(GetLastError());
    return nullptr;
  }
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t name[32];
    std::swprintf(name, 32, L"scanfill-hunt-%08x", static_cast<unsigned>(random()));
    const std::wstring path = std::wstring(temporary) + name;
    if (CreateDirectoryW(path.c_str(), nullptr)) {
      return std::unique_ptr<HuntFolder>(new HuntFolder(narrowName(path)));
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  problem = "cannot make a temporary folder: " + systemReason(GetLastError());
  return nullptr;
}

HuntFolder::~HuntFolder() { removeTree(path_); }

// CreateProcess finds the program itself, as the Command Prompt does, and says so where not.
std::unique_ptr<Program> Program::Find(const std::vector<std::string>& command,
                                       std::string& /*problem*/) {
  return std::make_unique<WindowsProgram>(command);
}

bool makeFolder(const std::string& path, std::string& problem) {
  if (CreateDirectoryW(wideName(path).c_str(), nullptr)) return true;
  problem = systemReason(GetLastError());
  return false;
}

void removeTree(const std::string& path) {
  const std::wstring wide = wideName(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    DeleteFileW(wide.c_str());
    return;
  }
  // A link to a folder (a junction, a symbolic link) goes without what it leads to.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((wide + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      std::vector<std::string> names;
      do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(narrowName(name));
      } while (FindNextFileW(search, &found));
      FindClose(search);
      for (const std::string& name : names) removeTree(inFolder(path, name));
    }
  }
  RemoveDirectoryW(wide.c_str());
}

bool writeNewFile(const std::string& path, const std::string& bytes, std::string& problem) {
  const HANDLE file = CreateFileW(wideName(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    problem = systemReason(GetLastError());
    return false;
  }
  DWORD put = 0;
  const bool written =
      bytes.empty() ||
      (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
       put == bytes.size());
  const DWORD why = GetLastError();
  CloseHandle(file);
  if (!written) problem = systemReason(why);
  return written;
}

std::string shellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_of(" \t\"&|<>^%()") == std::string::npos;
  if (plain) return word;
  std::string quoted = "\"";
  for (const char c : word) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string crashName(unsigned long status) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", status);
  const char* what = nullptr;
  switch (status) {
    case 0xC0000005:
      what = "an access violation";
      break;
    case 0xC00000FD:
      what = "a stack overflow";
      break;
    case 0xC0000094:
      what = "an integer division by zero";
      break;
    case 0xC000001D:
      what = "an illegal instruction";
      break;
    case 0xC0000409:
      what = "a stack buffer overrun, or a fail-fast exit";
      break;
    default:
      break;
  }
  return std::string("exception ") + code + (what != nullptr ? std::string(" (") + what + ")" : "");
}

}  // namespace Scanfill
