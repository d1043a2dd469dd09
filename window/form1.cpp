#include "window/form1.h"

#include <string>

#include "fill/read/enough_memory.h"
#include "fill/read/load_edges.h"
#include "fill/scan/scan_fill.h"
#include "platform/busy_scope.h"
#include "platform/console.h"
#include "window/drawing_area.h"

namespace Scanfill {

Form1::Form1() {
  InitializeComponent();
  hrany = std::make_unique<std::vector<hrana>>();
  grafika = pictureBox1->CreateGraphics();
  pero = std::make_unique<System::Drawing::Pen>(System::Drawing::Color::Red);
}

void Form1::Dispose(bool disposing) {
  if (disposing && components != nullptr) components->Dispose();
  Form::Dispose(disposing);
}

void Form1::InitializeComponent() {
  pictureBox1 = new System::Windows::Forms::PictureBox();
  button1 = new System::Windows::Forms::Button();
  label1 = new System::Windows::Forms::Label();
  SuspendLayout();
  //
  // pictureBox1
  //
  pictureBox1->Location(System::Drawing::Point(16, 16));
  pictureBox1->Name("pictureBox1");
  pictureBox1->Size(kDrawingAreaSize);
  pictureBox1->TabIndex(0);
  pictureBox1->TabStop(false);
  //
  // button1
  //
  button1->Location(System::Drawing::Point(672, 48));
  button1->Name("button1");
  button1->Size(System::Drawing::Size(104, 32));
  button1->TabIndex(1);
  button1->Text("button1");
  button1->Click += System::EventHandler(this, &Form1::button1_Click);
  //
  // label1
  //
  label1->Location(System::Drawing::Point(16, 416));
  label1->Name("label1");
  label1->Size(System::Drawing::Size(808, 23));
  label1->TabIndex(2);
  //
  // Form1
  //
  AutoScaleBaseSize(System::Drawing::Size(5, 13));
  ClientSize(System::Drawing::Size(840, 446));
  Controls().Add(button1);
  Controls().Add(pictureBox1);
  Controls().Add(label1);
  Name("Form1");
  Text("Form1");
  ResumeLayout(false);
}

// The run holds this thread until it is over. Meanwhile the window still repaints, answers its
// window manager and can be closed, which ends the run at once; clicks and keys wait, so a
// click made during the run starts the next run afterwards.
void Form1::button1_Click(System::Object* /*sender*/, const System::EventArgs& /*e*/) {
  label1->Text("");
  System::Windows::Forms::BusyScope busy(*this);
  const bool enough = enoughMemoryFor([&] {
    scanFill(
        *grafika, *pero, *hrany, [&busy](int milliseconds) { busy.Sleep(milliseconds); },
        [this](const std::string& line) { report(line); }, [&busy] { return busy.KeepAlive(); });
  });
  // Reading says so itself; this is the fill's own want, with every edge read. The run ends
  // there, its edges let go, and the window stays as it is, the picture as far as the run drew it.
  if (!enough) {
    const std::size_t edges = hrany->size();
    std::vector<hrana>().swap(*hrany);
    report(notEnoughMemory(kDataFileName, edges));
  }
}

// A program started from a menu has no terminal to show standard error, so the same words
// appear below the drawing area too, each run's problems on one line.
void Form1::report(const std::string& line) {
  System::Console::WriteErrorLine("scanfill: " + line);
  const std::string shown = label1->Text();
  label1->Text(shown.empty() ? line : shown + "; " + line);
}

}  // namespace Scanfill
