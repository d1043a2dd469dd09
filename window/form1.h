#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fill/hrana.h"
#include "platform/button.h"
#include "platform/container.h"
#include "platform/drawing.h"
#include "platform/event.h"
#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/label.h"
#include "platform/picture_box.h"

namespace Scanfill {

// The program's window: a drawing area, a button that runs one fill on it, and below the area a
// line that says what went wrong with the data file, if anything did.
class Form1 : public System::Windows::Forms::Form {
 public:
  Form1();

 protected:
  void Dispose(bool disposing) override;

 private:
  void InitializeComponent();
  void button1_Click(System::Object* sender, const System::EventArgs& e);
  // Tells the user about a problem with the data file, on standard error and in label1.
  void report(const std::string& line);

  // The controls belong to the form once added to it.
  System::Windows::Forms::PictureBox* pictureBox1 = nullptr;
  System::Windows::Forms::Button* button1 = nullptr;
  System::Windows::Forms::Label* label1 = nullptr;
  System::ComponentModel::Container* components = nullptr;
  std::unique_ptr<std::vector<hrana>> hrany;
  std::unique_ptr<System::Drawing::Graphics> grafika;
  std::unique_ptr<System::Drawing::Pen> pero;
};

}  // namespace Scanfill
