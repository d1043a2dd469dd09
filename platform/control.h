#pragma once

#include <memory>

#include "platform/drawing.h"
#include "platform/object.h"

namespace System::Windows::Forms {

class NativeControl;

// The properties every control shares. The control's window or widget belongs to the port and
// shows what the control is told.
class Control : public Object {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control() override;

  // Position of the control's top-left corner in its parent's client area.
  Drawing::Point Location() const;
  void Location(Drawing::Point location);

  Drawing::Size Size() const;
  void Size(Drawing::Size size);

  String Name() const { return name_; }
  void Name(const String& name) { name_ = name; }

  // The window title, or the text a control shows.
  String Text() const { return text_; }
  void Text(const String& text);

  // Where the control comes in its form's tab order; the form applies the order when it lays
  // itself out.
  int TabIndex() const { return tabIndex_; }
  void TabIndex(int index) { tabIndex_ = index; }

  // Whether Tab moves the focus onto this control, provided it takes the focus at all.
  bool TabStop() const { return tabStop_; }
  void TabStop(bool stop);

  // The port's window or widget behind the control.
  NativeControl& Native() const { return *native_; }

 protected:
  // Takes the native side once it exists; a derived class creates it for itself.
  Control() = default;
  void Attach(std::unique_ptr<NativeControl> native);

  // Called once the control has been given a new size.
  virtual void OnSizeChanged() {}

 private:
  std::unique_ptr<NativeControl> native_;
  String name_;
  String text_;
  int tabIndex_ = 0;
  bool tabStop_ = true;
};

}  // namespace System::Windows::Forms
