#pragma once

// The Qt port's widgets behind the controls, for the port's own files and for tests that look
// at the widgets themselves.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/control.h"
#include "platform/native.h"

class QCloseEvent;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;

namespace System::Windows::Forms {

// The widget a control shows itself with.
QWidget& NativeWidget(const Control& control);

// Ends a wait for events that the form's closing has made pointless.
void NativeFormClosed();

// A control's native side: a widget, owned by it. The widget's Qt parent is the form's widget
// once the control is added to a form; the control is released before its form, so the widget
// is never deleted twice.
class QtControl : public NativeControl {
 public:
  explicit QtControl(QWidget* widget);
  ~QtControl() override;

  QWidget& widget() const { return *widget_; }

  Drawing::Point Location() const override;
  void Location(Drawing::Point location) override;
  Drawing::Size Size() const override;
  void Size(Drawing::Size size) override;
  void Text(const String& text) override;
  bool TakesFocus() const override;
  void TabStop(bool stop) override;
  void Adopt(NativeControl& child) override;
  void Invalidate(const Drawing::Rectangle& area) override;

 private:
  QPointer<QWidget> widget_;
  // The focus policy the widget came with; TabStop only ever takes Tab out of it.
  Qt::FocusPolicy ownFocusPolicy_;
};

class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form& owner) : owner_(owner) {}

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Form& owner_;
};

// One line of text, cut short with an ellipsis where it is wider than the label; the whole text
// is then its tool tip.
class ElidedLabel : public QLabel {
 public:
  ElidedLabel();

  void setFullText(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString fullText_;
};

class PictureBoxWidget : public QWidget {
 public:
  explicit PictureBoxWidget(PictureBox& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PictureBox& owner_;
};

}  // namespace System::Windows::Forms
