#pragma once

#include <QWidget>

#include "platform/control.h"
#include "platform/control_collection.h"

class QShowEvent;

namespace System::Windows::Forms {

// A top-level window. Its client area is the whole Qt widget; the frame around it belongs to
// the window manager.
class Form : public QWidget, public Control {
 public:
  Form();

  Drawing::Size ClientSize() const;
  void ClientSize(Drawing::Size size);

  // The font size the form's layout was designed for. Kept for whoever asks; the form does not
  // rescale its controls from it.
  Drawing::Size AutoScaleBaseSize() const;
  void AutoScaleBaseSize(Drawing::Size size);

  ControlCollection& Controls();

  // While layout is suspended the form does not lay itself out; a layout asked for meanwhile
  // waits for ResumeLayout(true) or for the form to be shown.
  void SuspendLayout();
  void ResumeLayout(bool performLayout);
  // Puts the controls into the tab order their TabIndex values give.
  void PerformLayout();

  // Releases the controls. Called once the form's message loop has ended.
  void Dispose();

 protected:
  virtual void Dispose(bool disposing);
  void showEvent(QShowEvent* event) override;

 private:
  ControlCollection controls_;
  Drawing::Size autoScaleBaseSize_;
  int layoutSuspensions_ = 0;
};

}  // namespace System::Windows::Forms
