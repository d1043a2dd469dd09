// The test of presses made during work (tests/presses_during_work.h) on the web port, in a page
// of its own (tests/web/presses.html) in Chromium, driven by tests/web/presses_test.mjs. At each
// point of the first piece of work where a press is to be made, the program says so to the
// driver (presses_hooks.js) and sleeps on until the press waits in the page, where the page
// keeps the clicks made during work; the driver meanwhile makes it. Its log goes to the driver
// line by line, and what is wrong with it once it is complete.
#include <chrono>
#include <string>

#include "platform/application.h"
#include "platform/held_input.h"
#include "platform/runtime.h"
#include "tests/presses_during_work.h"

extern "C" {
void presses_point(int point);
int presses_waiting();
void presses_log(const char* line);
void presses_fail(const char* what);
void presses_done();
}

namespace {

using System::Windows::Forms::BusyScope;
using System::Windows::Forms::HeldInput;
using Clock = std::chrono::steady_clock;

// Only a fault keeps a press from reaching the page this long.
constexpr std::chrono::seconds kPressBound{10};

// After sleeps 1, 3, 5, 7 and 9 the driver makes the press it has for that point.
void pressAfterSleep(int sleep, BusyScope& busy) {
  if (sleep > 9 || sleep % 2 == 0) return;
  const int before = presses_waiting();
  presses_point(sleep);
  const auto deadline = Clock::now() + kPressBound;
  while (presses_waiting() == before && Clock::now() < deadline) busy.Sleep(10);
  presses_point(0);
  if (presses_waiting() == before) {
    presses_fail(("press " + std::to_string(sleep) + " did not wait in the page").c_str());
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  System::Runtime runtime(argc, argv);
  Scanfill::Testing::PressesDuringWork presses(pressAfterSleep);
  // Once the log is as long as it should be, what is wrong with it goes to the driver.
  presses.Logged = [&presses](const std::string& line) {
    presses_log(line.c_str());
    if (presses.Log().size() != Scanfill::Testing::ExpectedLog().size()) return;
    const std::size_t waiting = static_cast<std::size_t>(presses_waiting()) + HeldInput::Count();
    for (const std::string& fault : Scanfill::Testing::Faults(presses.Log(), waiting)) {
      presses_fail(fault.c_str());
    }
    presses_done();
  };
  System::Windows::Forms::Application::Run(presses.Form());
  return 0;
}
