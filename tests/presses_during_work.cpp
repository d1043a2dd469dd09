/*
 * Builds a form with two buttons whose clicks run a stretch of sleeping work, and judges the log
 * this leaves. A click enters work(), which logs its start, sleeps under a BusyScope and logs its
 * end; the first run also hands control to the caller's presser between sleeps.
 */
#include "tests/presses_during_work.h"

#include <utility>

namespace Scanfill::Testing {

using System::Windows::Forms::BusyScope;
using System::Windows::Forms::Button;

// The buttons are added to form_ here, so form_ must stay declared before them.
PressesDuringWork::PressesDuringWork(Presser pressAfterSleep)
    : pressAfterSleep_(std::move(pressAfterSleep)),
      a_(AddButton(form_, "a", 0, 10)),
      b_(AddButton(form_, "b", 1, 40)) {
  form_.Text("Presses during work");
  form_.ClientSize(System::Drawing::Size(200, 80));
  a_->Click += System::EventHandler(this, &PressesDuringWork::work);
  b_->Click += System::EventHandler(this, &PressesDuringWork::work);
}

void PressesDuringWork::work(System::Object* sender, const System::EventArgs& /*e*/) {
  const std::string name = sender == a_ ? "a" : "b";
  if (working_) add("nested " + name);
  working_ = true;
  add("start " + name);
  {
    // The block ends the scope before the end line is logged, so Logged hears of that line with
    // the scope gone.
    BusyScope busy(form_);
    // Just the very first work finds its own start line alone in the log; the next one already
    // finds three. It is settled before the loop because the log may grow during the sleeps.
    const bool first = log_.size() == 1;
    for (int i = 0; i < 20 && !form_.IsClosed(); ++i) {
      busy.Sleep(10);
      if (first) pressAfterSleep_(i, busy);
    }
  }
  add("end " + name);
  working_ = false;
}

void PressesDuringWork::add(std::string line) {
  log_.push_back(std::move(line));
  if (Logged) Logged(log_.back());
}

Button* AddButton(System::Windows::Forms::Form& form, const char* name, int tabIndex, int y) {
  auto* button = new Button();
  button->Name(name);
  button->Text(name);
  button->TabIndex(tabIndex);
  button->Location(System::Drawing::Point(10, y));
  button->Size(System::Drawing::Size(80, 24));
  form.Controls().Add(button);
  return button;
}

std::vector<std::string> ExpectedLog() {
  // The first work, then the presses after sleeps 1, 3, 5, 7 and 9: a, b, b, a, b.
  return {"start a", "end a", "start a", "end a", "start b", "end b",
          "start b", "end b", "start a", "end a", "start b", "end b"};
}

std::vector<std::string> Faults(const std::vector<std::string>& log, std::size_t waiting) {
  std::vector<std::string> faults;
  const std::vector<std::string> expected = ExpectedLog();
  if (log != expected) {
    faults.push_back("the work went " + Joined(log) + ", not " + Joined(expected));
  }
  if (waiting != 0) {
    faults.push_back(std::to_string(waiting) + " still waited after the last piece of work");
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& log) {
  std::string text;
  for (const std::string& line : log) text += (text.empty() ? "" : ", ") + line;
  return text;
}

}  // namespace Scanfill::Testing
