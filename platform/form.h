#pragma once

#include "platform/control.h"
#include "platform/control_collection.h"

namespace System::Windows::Forms {

// A top-level window. Its Size is that of its client area; the frame around it belongs to the
// window system.
class Form : public Control {
 public:
  Form();
  ~Form() override;

  Drawing::Size ClientSize() const { return Size(); }
  void ClientSize(Drawing::Size size) { Size(size); }

  // The font size the form's layout was designed for. Kept for whoever asks; the form does not
  // rescale its controls from it.
  Drawing::Size AutoScaleBaseSize() const { return autoScaleBaseSize_; }
  void AutoScaleBaseSize(Drawing::Size size) { autoScaleBaseSize_ = size; }

  ControlCollection& Controls() { return controls_; }

  // While layout is suspended the form does not lay itself out; a layout asked for meanwhile
  // waits for ResumeLayout(true) or for the form to be shown.
  void SuspendLayout();
  void ResumeLayout(bool performLayout);
  // Puts the controls into the tab order their TabIndex values give.
  void PerformLayout();

  // Whether the form has been closed, by its user or by the window system.
  bool IsClosed() const { return closed_; }

  // Releases the controls. Called once the form's message loop has ended.
  void Dispose();

  // Called by the port: the form has been shown for the first time, or it has been closed.
  void OnShown();
  void OnClosed() { closed_ = true; }

 protected:
  virtual void Dispose(bool disposing);

 private:
  ControlCollection controls_;
  Drawing::Size autoScaleBaseSize_;
  int layoutSuspensions_ = 0;
  bool closed_ = false;
};

}  // namespace System::Windows::Forms
