#pragma once

// What each port (platform/qt on Linux, platform/win32 on Windows) provides to the classes of
// this layer. Only this layer's own files include it; the port's files implement it.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/drawing.h"
#include "platform/object.h"

namespace System::Windows::Forms {

class Button;
class Form;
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

// The colour of a picture box that has not been drawn on.
Drawing::Color NativeBackColor();

// Tab moves the focus through `controls` in this order, skipping none of them.
void NativeTabOrder(const std::vector<NativeControl*>& controls);

// Shows the form and handles the window system's events until the form has been closed.
void NativeMessageLoop(Form& form);

// Handles the window system's events until `deadline` (at least those waiting now), or until
// the form has been closed. While the user's input is held, it is not handled here.
void NativeHandleEvents(const Form& form, std::chrono::steady_clock::time_point deadline);

// From now on the user's input waits, in the order it comes, until ReleaseInput.
void NativeHoldInput();
// Lets the held input through, in order; with `deliver` false it is dropped instead.
void NativeReleaseInput(bool deliver);
// Runs `action` once the held input has been let through, in order with it; at once when no
// input is held.
void NativeAfterHeldInput(std::function<void()> action);

// Holds the thread until `deadline`, ending as close after it as the system allows.
void NativeSleepUntil(std::chrono::steady_clock::time_point deadline);

}  // namespace System::Windows::Forms
