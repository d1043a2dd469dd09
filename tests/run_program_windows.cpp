/*
 * Starts a child process on inheritable file handles, drops the parent's copies of them, then
 * blocks until the child ends and hands back its exit code.
 */
#include <windows.h>

#include "cli/windows_words.h"
#include "tests/run_program.h"

namespace Scanfill {
namespace {

// A file the child writes to, or reads from, as its own standard handle.
HANDLE inheritable(const wchar_t* name, DWORD access, DWORD disposition) {
  // TRUE marks the handle inheritable; the child gets it only because CreateProcessW is also told
  // to inherit.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// The display variables mean nothing to a Windows program: Wine's own are left as they are.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& out, const std::string& err) {
  // With no application name passed, CreateProcessW takes the program from the first word here,
  // and it may write into this buffer, so the string can't be const.
  std::wstring commandLine = commandLineArgument(wideName(program));
  for (const std::string& argument : arguments)
    commandLine += L" " + commandLineArgument(wideName(argument));
  const HANDLE input = inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE output = inheritable(wideName(out).c_str(), GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE error = inheritable(wideName(err).c_str(), GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  // One failed open short-circuits the chain, so no process is started.
  const bool started = input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE &&
                       error != INVALID_HANDLE_VALUE &&
                       CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  // Runs on failure too; a started child holds its own inherited handles.
  for (const HANDLE handle : {input, output, error}) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  if (!started) return -1;
  DWORD status = 0;
  // Without this wait the exit code could read as STILL_ACTIVE (259).
  WaitForSingleObject(process.hProcess, INFINITE);
  const bool ended = GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended ? static_cast<int>(status) : -1;
}

}  // namespace Scanfill
