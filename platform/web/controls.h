#pragma once

// The port's elements behind the controls, for the port's own files.

#include "platform/control.h"
#include "platform/native.h"

namespace System::Windows::Forms {

// A control's native side: an element of the page, owned by it. A control is made before it
// has a parent, so its element starts off the page and joins its form's once added to the form.
class WebControl : public NativeControl {
 public:
  WebControl(int kind, bool takesFocus);
  WebControl(const WebControl&) = delete;
  WebControl& operator=(const WebControl&) = delete;
  ~WebControl() override;

  int element() const { return element_; }
  // The control whose element has this handle, or null once it is gone.
  static WebControl* Of(int element);

  // The page reported the element clicked.
  virtual void Click() {}
  // Paints the given part of the element again from its owner's picture.
  virtual void Paint(const Drawing::Rectangle& /*area*/) {}

  Drawing::Point Location() const override { return location_; }
  void Location(Drawing::Point location) override;
  Drawing::Size Size() const override { return size_; }
  void Size(Drawing::Size size) override;
  void Text(const String& text) override;
  bool TakesFocus() const override { return takesFocus_; }
  void TabStop(bool stop) override;
  void Adopt(NativeControl& child) override;
  void Invalidate(const Drawing::Rectangle& area) override;

 private:
  int element_;
  bool takesFocus_;
  Drawing::Point location_;
  Drawing::Size size_;
};

// Paints what Invalidate asked for. Invalidate only gathers the parts to be painted until the
// port next gives the browser its turn, so that a span costs one copy into the canvas, made in
// the sleep that follows it.
void FlushInvalidations();

}  // namespace System::Windows::Forms
