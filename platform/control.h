#pragma once

#include <QString>
#include <QWidget>

#include "platform/drawing.h"

namespace System::Windows::Forms {

// The properties every control shares. A control is a Qt widget and a Control at once: the
// derived class passes its own widget base here, and every property reads or writes that widget.
class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  // Position of the control's top-left corner in its parent's client area.
  Drawing::Point Location() const;
  void Location(Drawing::Point location);

  Drawing::Size Size() const;
  void Size(Drawing::Size size);

  QString Name() const;
  void Name(const QString& name);

  // The window title; controls that show a text of their own override this.
  virtual QString Text() const;
  virtual void Text(const QString& text);

  // Where the control comes in its form's tab order; the form applies the order when it lays
  // itself out.
  int TabIndex() const;
  void TabIndex(int index);

  // Whether Tab moves the focus onto this control, provided it takes the focus at all.
  bool TabStop() const;
  void TabStop(bool stop);

  QWidget& widget() { return widget_; }
  const QWidget& widget() const { return widget_; }

 protected:
  explicit Control(QWidget& widget);

 private:
  QWidget& widget_;
  int tabIndex_ = 0;
  // The focus policy the widget came with; TabStop only ever takes Tab out of it.
  Qt::FocusPolicy ownFocusPolicy_;
  bool tabStop_;
};

}  // namespace System::Windows::Forms
