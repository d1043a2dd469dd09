#pragma once

// What each port (platform/qt on Linux, platform/win32 on Windows, platform/web in a browser)
// provides to the classes of this layer. Only this layer's own files include it; the port's
// files implement it.

#include <chrono>
#include <memory>
#include <vector>

#include "fill/scan/run_follower.h"
#include "platform/drawing.h"
#include "platform/object.h"

namespace System::Windows::Forms {

class Button;
class Form;
class Label;
class PictureBox;

// A control's native window or widget. The control keeps what it is told (name, text, tab
// index); the native side shows it.
class NativeControl {
 public:
  virtual ~NativeControl() = default;

  // Position in the parent's client area; for a form, its place on the screen.
  virtual Drawing::Point Location() const = 0;
  virtual void Location(Drawing::Point location) = 0;
  // Size of the control; for a form, of its client area.
  virtual Drawing::Size Size() const = 0;
  virtual void Size(Drawing::Size size) = 0;
  virtual void Text(const String& text) = 0;
  // Whether the control takes the focus when Tab moves it, if it takes the focus at all.
  virtual bool TakesFocus() const = 0;
  virtual void TabStop(bool stop) = 0;
  // Makes `child` a child of this control, shown when this control is.
  virtual void Adopt(NativeControl& child) = 0;
  // Asks for part of the control to be painted again soon, from its owner's picture.
  virtual void Invalidate(const Drawing::Rectangle& area) = 0;
};

std::unique_ptr<NativeControl> NewNativeForm(Form& owner);
std::unique_ptr<NativeControl> NewNativeButton(Button& owner);
std::unique_ptr<NativeControl> NewNativePictureBox(PictureBox& owner);
std::unique_ptr<NativeControl> NewNativeLabel(Label& owner);

// The colour of a picture box that has not been drawn on.
Drawing::Color NativeBackColor();

// Whoever follows the fill runs drawn in a picture box: the page, which shows each row's
// crossings and spans beside the form. Nobody, on the desktop.
Scanfill::RunFollower* NativeRunFollower();

// Tab moves the focus through `controls` in this order, skipping none of them.
void NativeTabOrder(const std::vector<NativeControl*>& controls);

// Shows the form and handles the window system's events until the form has been closed.
void NativeMessageLoop(Form& form);

// While work holds the form's thread (see BusyScope), the form goes on handling the window
// system's events whenever the work lets it, through the two calls below. Both return at once
// once the form has been closed. The user's input is not among what they handle: it waits (see
// HeldInput).

// Keeps the form alive: handles the events that are waiting now, without waiting for more.
void NativeKeepAlive(const Form& form);
// Hands what has been drawn on towards the screen now, where the port gathers repaint requests
// until its next turn; a sleep is counted from there, so that it runs from the moment its span
// is shown.
void NativeFlushDrawing();
// Sleeps until `deadline`, handling events meanwhile, and returns as soon after it as the system
// allows, never before. How the wait is split between handling events and sleeping is the
// port's own affair; handling them must not make the wait longer.
void NativeSleepUntil(const Form& form, std::chrono::steady_clock::time_point deadline);

// How the deadlines of a run's sleeps are set (see SleepClock): on the desktop each is the full
// length of its sleep away, so no sleep is shorter than asked; in a browser, whose timers wake a
// page late, they keep to a schedule that makes up for late wake-ups, so a sleep may be shorter
// than its length, though never shorter than half of it. This is the one place where the ports
// differ in what a sleep promises.
bool NativeSleepsKeepSchedule();

// Held input (platform/held_input.h decides what waits and when it comes back; the port only
// moves it). From a call with `take` true until one with false, the port takes the user's input
// to the program's windows out of the window system's hands as it comes, in order, and adds it
// to HeldInput; whatever the window itself needs (its frame, closing it) still goes through.
void NativeTakeInput(bool take);
// Has the message loop call HeldInput::Replay soon, ahead of any input that comes later.
void NativeWakeForReplay();

}  // namespace System::Windows::Forms
