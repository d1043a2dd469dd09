#pragma once

// The port's windows behind the controls, for the port's own files.

#include <windows.h>

#include "platform/control.h"
#include "platform/native.h"

namespace System::Windows::Forms {

// The window a control shows itself with.
HWND NativeWindow(const Control& control);

// A control's native side: a window, owned by it. A control is made before it has a parent, so
// its window starts as a message-only one and becomes a child of its form's window once added
// to the form. Each window points back at its control, through which the window procedure of
// the port's own classes reaches it.
//
// The control's place and size are the program's, in pixels of its own; its window shows them
// enlarged by the whole factor of the display its form is on (scale.h), in the display's pixels,
// with the font for that factor.
class Win32Control : public NativeControl {
 public:
  Win32Control(HWND window, bool takesFocus);
  Win32Control(const Win32Control&) = delete;
  Win32Control& operator=(const Win32Control&) = delete;
  ~Win32Control() override;

  HWND window() const { return window_; }
  // The control behind one of the port's windows, or null.
  static Win32Control* Of(HWND window);
  // The window procedure of the port's own window classes; hands each message to Handle.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Handles a message to the control's window; by default the way DefWindowProc does.
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // A notification the control sent its parent window with WM_COMMAND.
  virtual void Command(WORD /*code*/) {}

  // The factor the window is shown enlarged by: its form's.
  int Scale() const { return scale_; }
  // Shows the control at `scale`: its window's place, size and font.
  void Rescale(int scale);

  Drawing::Point Location() const override;
  void Location(Drawing::Point location) override;
  Drawing::Size Size() const override;
  void Size(Drawing::Size size) override;
  void Text(const String& text) override;
  bool TakesFocus() const override { return takesFocus_; }
  void TabStop(bool stop) override;
  void Adopt(NativeControl& child) override;
  void Invalidate(const Drawing::Rectangle& area) override;

 protected:
  // For a form, which takes the factor of the display it is on.
  void SetScale(int scale) { scale_ = scale; }
  // Shows every child window at this window's factor.
  void RescaleChildren() const;

 private:
  // Puts the window where the control is, at the window's factor.
  void place() const;

  HWND window_;
  bool takesFocus_;
  Drawing::Point location_;
  Drawing::Size size_;
  int scale_ = 1;
};

// Asks for the parts of the windows that Invalidate named to be painted again. Invalidate only
// gathers them until the port next handles messages, so that drawing a span makes no call into
// the window system of its own; under Wine every such call costs tens of microseconds, which
// would add up outside the run's sleeps.
void FlushInvalidations();

// The font dialogs use, as the system's settings name it, for the controls that show text, at
// the whole factor `scale`: at the DPI of a display of that scale, 96 times the factor, so that a
// text fits its control as it does at 96 DPI.
HFONT MessageFont(int scale);

// A new id for a child window. Ids start above those of the dialog commands (IDOK 1 to
// IDCONTINUE 11), which IsDialogMessage sends for Enter and Escape.
WORD NextControlId();

// Registers one of the port's window classes, with Win32Control::Procedure as its procedure, and
// returns its atom, by which windows of the class are made.
ATOM RegisterWindowClass(const wchar_t* name, HBRUSH background);

}  // namespace System::Windows::Forms
