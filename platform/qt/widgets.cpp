#include "platform/qt/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>

#include "platform/button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/picture_box.h"

namespace System::Windows::Forms {

QWidget& NativeWidget(const Control& control) {
  return static_cast<QtControl&>(control.Native()).widget();
}

QtControl::QtControl(QWidget* widget) : widget_(widget), ownFocusPolicy_(widget->focusPolicy()) {}

QtControl::~QtControl() { delete widget_.data(); }

Drawing::Point QtControl::Location() const { return {widget_->x(), widget_->y()}; }

void QtControl::Location(Drawing::Point location) { widget_->move(location.X, location.Y); }

Drawing::Size QtControl::Size() const { return {widget_->width(), widget_->height()}; }

void QtControl::Size(Drawing::Size size) { widget_->resize(size.Width, size.Height); }

void QtControl::Text(const String& text) {
  const QString qtText = QString::fromStdString(text);
  if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) {
    button->setText(qtText);
  } else if (auto* label = dynamic_cast<ElidedLabel*>(widget_.data())) {
    label->setFullText(qtText);
  } else {
    widget_->setWindowTitle(qtText);
  }
}

bool QtControl::TakesFocus() const { return ownFocusPolicy_ != Qt::NoFocus; }

void QtControl::TabStop(bool stop) {
  widget_->setFocusPolicy(stop ? ownFocusPolicy_
                               : Qt::FocusPolicy(ownFocusPolicy_ & ~Qt::TabFocus));
}

void QtControl::Adopt(NativeControl& child) {
  QWidget& widget = static_cast<QtControl&>(child).widget();
  widget.setParent(widget_);
  // A new child of a form already on the screen stays hidden until shown; one added before the
  // form is shown appears together with it.
  if (widget_->isVisible()) widget.show();
}

void QtControl::Invalidate(const Drawing::Rectangle& area) {
  widget_->update(area.X, area.Y, area.Width, area.Height);
}

void FormWidget::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) owner_.OnShown();
  QWidget::showEvent(event);
}

void FormWidget::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  owner_.OnClosed();
  NativeFormClosed();
}

PictureBoxWidget::PictureBoxWidget(PictureBox& owner) : owner_(owner) {
  // The picture covers the whole box, so nothing behind it needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxWidget::paintEvent(QPaintEvent* event) {
  // The image borrows the picture's pixels for the length of the paint. Picture pixels map onto
  // the screen at the window's device pixel ratio, which the runtime rounds to a whole number;
  // without smooth scaling each one becomes a solid block.
  const Drawing::Bitmap& picture = owner_.Picture();
  const QImage image(reinterpret_cast<const uchar*>(picture.Pixels()), picture.Width(),
                     picture.Height(), picture.Width() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(event->rect(), image, event->rect());
}

ElidedLabel::ElidedLabel() {
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setWordWrap(false);
  // Never wider than where the form put it, whatever the text.
  setMinimumWidth(0);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setFullText(const QString& text) {
  fullText_ = text;
  setToolTip(fontMetrics().horizontalAdvance(text) > width() ? text : QString());
  setText(fontMetrics().elidedText(text, Qt::ElideRight, width()));
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  setFullText(fullText_);
}

namespace {

class ButtonWidget : public QPushButton {
 public:
  explicit ButtonWidget(Button& owner) {
    connect(this, &QAbstractButton::clicked, this, [&owner] { owner.OnClick(); });
  }
};

}  // namespace

std::unique_ptr<NativeControl> NewNativeForm(Form& owner) {
  return std::make_unique<QtControl>(new FormWidget(owner));
}

std::unique_ptr<NativeControl> NewNativeButton(Button& owner) {
  return std::make_unique<QtControl>(new ButtonWidget(owner));
}

std::unique_ptr<NativeControl> NewNativePictureBox(PictureBox& owner) {
  return std::make_unique<QtControl>(new PictureBoxWidget(owner));
}

std::unique_ptr<NativeControl> NewNativeLabel(Label& /*owner*/) {
  return std::make_unique<QtControl>(new ElidedLabel);
}

Drawing::Color NativeBackColor() {
  const QColor color = QApplication::palette().color(QPalette::Window);
  return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
          static_cast<std::uint8_t>(color.blue())};
}

void NativeTabOrder(const std::vector<NativeControl*>& controls) {
  for (std::size_t i = 1; i < controls.size(); ++i) {
    QWidget::setTabOrder(&static_cast<QtControl*>(controls[i - 1])->widget(),
                         &static_cast<QtControl*>(controls[i])->widget());
  }
}

}  // namespace System::Windows::Forms
