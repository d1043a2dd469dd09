#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/control.h"

class QPaintEvent;

namespace System::Drawing {
class Graphics;
}

namespace System::Windows::Forms {

// A drawing area. What is drawn on it goes into a picture the box keeps, one picture pixel per
// pixel of the area, and the screen shows that picture: whenever part of the area is exposed
// again, it is repainted from the picture, so nothing drawn is lost when the window is covered.
class PictureBox : public QWidget, public Control {
 public:
  PictureBox();

  // A drawing surface for this box; it stays usable for as long as the box exists.
  std::unique_ptr<Drawing::Graphics> CreateGraphics();

  // The kept picture, always as large as the box. After drawing into it, repaint the changed
  // part to show it.
  QImage& picture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace System::Windows::Forms
