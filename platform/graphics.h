#pragma once

#include "fill/scan/surface.h"
#include "platform/drawing.h"
#include "platform/kept_picture.h"

namespace System::Drawing {

// The drawing surface of a picture box. Each call draws into the box's kept picture and asks
// for the changed part of the box to be painted again; the window paints it the next time it
// handles its events, which a run lets it do whenever it sleeps or keeps the window alive. Once
// the box is gone, calls do nothing.
class Graphics : public Scanfill::Surface {
 public:
  explicit Graphics(Windows::Forms::KeptPicture& kept) : kept_(&kept) { kept.Attach(*this); }
  ~Graphics() override {
    if (kept_) kept_->Detach(*this);
  }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Fills the whole picture with one colour.
  void Clear(Color color) override;

  // Draws a line one pixel wide, never anti-aliased, including both endpoints, by the rule
  // Bitmap::DrawLine states. Endpoints may be any ints; whatever falls outside the box is
  // clipped. The pen's colour is used; the program's only pen is one pixel wide.
  void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) override;

  // Whoever the port has follow the runs drawn here, if anyone.
  Scanfill::RunFollower* Follower() override;

 private:
  friend class Windows::Forms::KeptPicture;
  // The box's picture; null once the box is gone.
  Windows::Forms::KeptPicture* kept_;
};

}  // namespace System::Drawing
