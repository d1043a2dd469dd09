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

  Drawing::Point Location() const override;
  void Location(Drawing::Point location) override;
  Drawing::Size Size() const override;
  void Size(Drawing::Size size) override;
  void Text(const String& text) override;
  bool TakesFocus() const override { return takesFocus_; }
  void TabStop(bool stop) override;
  void Adopt(NativeControl& child) override;
  void Invalidate(const Drawing::Rectangle& area) override;

 private:
  HWND window_;
  bool takesFocus_;
};

// Asks for the parts of the windows that Invalidate named to be painted again. Invalidate only
// gathers them until the port next handles messages, so that drawing a span makes no call into
// the window system of its own; under Wine every such call costs tens of microseconds, which
// would add up outside the run's sleeps.
void FlushInvalidations();

// The font dialogs use, as the system's settings name it, for the controls that show text.
HFONT MessageFont();

// A new id for a child window. Ids start above those of the dialog commands (IDOK 1 to
// IDCONTINUE 11), which IsDialogMessage sends for Enter and Escape.
WORD NextControlId();

// Registers one of the port's window classes, with Win32Control::Procedure as its procedure, and
// returns its atom, by which windows of the class are made.
ATOM RegisterWindowClass(const wchar_t* name, HBRUSH background);

}  // namespace System::Windows::Forms
