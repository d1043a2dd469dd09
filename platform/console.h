#pragma once

#include <string>
#include <string_view>

#include "platform/object.h"

namespace System {

class Console {
 public:
  // Gives standard input, output and error that are closed as the program starts somewhere
  // harmless to point to, the null device, before the program opens any file: a file opened
  // later must never take the place of one of them, or what is written there would go into it
  // (a diagnostic into a picture). Standard output that was closed stays closed for Write, which
  // fails as it would have. To be called first thing in main. (The desktop ports.)
  static void OpenClosedStandardStreams();

  // Writes text to the program's standard output as it is, byte for byte: on every system a line
  // ends where the text has a line feed. Where the program was started from a terminal or
  // console and its output was not redirected, the text appears there. Returns false when it
  // could not all be written. (The desktop ports: a page has no standard output.)
  static bool Write(std::string_view text);
  // Hands on what Write has held back; returns false when any of the output could not be
  // written.
  static bool Flush();
  // Why standard output could not be written, once Write or Flush has returned false, in the
  // system's words: "No space left on device".
  static std::string WriteProblem();

  // Writes one line to the program's standard error: where it was started from a terminal or
  // console, that is where the line appears. On Windows, a program with neither gets the line
  // to the debugger's output instead; in a browser, the page shows it below the form, and the
  // browser's console has it too.
  static void WriteErrorLine(const String& line);
};

}  // namespace System
