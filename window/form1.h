#pragma once

#include <memory>
#include <vector>

#include "fill/hrana.h"
#include "platform/button.h"
#include "platform/container.h"
#include "platform/drawing.h"
#include "platform/event.h"
#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/picture_box.h"

namespace Scanfill {

// The program's window: a drawing area and a button that runs one fill on it.
class Form1 : public System::Windows::Forms::Form {
 public:
  Form1();

 protected:
  void Dispose(bool disposing) override;

 private:
  void InitializeComponent();
  void button1_Click(System::Object* sender, const System::EventArgs& e);

  // Both controls belong to the form once added to it.
  System::Windows::Forms::PictureBox* pictureBox1 = nullptr;
  System::Windows::Forms::Button* button1 = nullptr;
  System::ComponentModel::Container* components = nullptr;
  std::unique_ptr<std::vector<hrana>> hrany;
  std::unique_ptr<System::Drawing::Graphics> grafika;
  std::unique_ptr<System::Drawing::Pen> pero;
};

}  // namespace Scanfill
