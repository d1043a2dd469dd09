#include "platform/web/controls.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/repaint_batch.h"
#include "platform/web/page.h"

namespace System::Windows::Forms {
namespace {

// Controls by their element's handle: the page gives handles out in order from 1 and never gives
// one out again, so they index a vector that only grows with the elements ever made.
std::vector<WebControl*>& controls() {
  static std::vector<WebControl*> byElement;
  return byElement;
}

// The parts of elements to be painted again, gathered by Invalidate.
RepaintBatch repaints;

// The form's face, behind its controls and in a picture box not yet drawn on: the grey of the
// Windows port's dialogs and buttons.
constexpr Drawing::Color kFace{240, 240, 240};

class FormControl : public WebControl {
 public:
  FormControl() : WebControl(kFormElement, false) {
    scanfill_form_colour(element(), kFace.r << 16 | kFace.g << 8 | kFace.b);
  }
};

class ButtonControl : public WebControl {
 public:
  explicit ButtonControl(Button& owner) : WebControl(kButtonElement, true), owner_(owner) {}

  void Click() override { owner_.OnClick(); }

 private:
  Button& owner_;
};

// A canvas as large as the box, one canvas pixel for each picture pixel; the page shows each
// as a solid block of screen pixels at any device pixel ratio.
class PictureBoxControl : public WebControl {
 public:
  explicit PictureBoxControl(PictureBox& owner)
      : WebControl(kCanvasElement, false), owner_(owner) {}

  // A canvas that changes size starts blank, so it is painted whole again.
  void Size(Drawing::Size size) override {
    WebControl::Size(size);
    Invalidate({0, 0, size.Width, size.Height});
  }

  // Rows of one colour, the most of any picture (a clear, the white around a span), are filled
  // as rectangles; the others are copied, converted to the canvas's byte order. Paints at start
  // and after a clear then cost next to nothing, even before the browser has compiled the
  // program fully.
  void Paint(const Drawing::Rectangle& area) override {
    const Drawing::Bitmap& picture = owner_.Picture();
    const int left = std::max(area.X, 0);
    const int top = std::max(area.Y, 0);
    const int right = std::min(area.X + area.Width, picture.Width());
    const int bottom = std::min(area.Y + area.Height, picture.Height());
    if (left >= right || top >= bottom) return;
    const auto row = [&](int y) {
      return picture.Pixels() + static_cast<std::size_t>(y) * picture.Width() + left;
    };
    const auto uniform = [&](int y) {
      const std::uint32_t* pixels = row(y);
      return std::all_of(pixels, pixels + (right - left),
                         [first = pixels[0]](std::uint32_t p) { return p == first; });
    };
    for (int y = top; y < bottom;) {
      int end = y + 1;
      if (uniform(y)) {
        const std::uint32_t colour = row(y)[0];
        while (end < bottom && row(end)[0] == colour && uniform(end)) ++end;
        scanfill_canvas_fill(element(), left, y, right - left, end - y, colour & 0xFFFFFF);
      } else {
        while (end < bottom && !uniform(end)) ++end;
        copy(left, right, y, end);
      }
      y = end;
    }
  }

 private:
  // Copies rows top to bottom - 1, columns left to right - 1. The picture's pixels are
  // 0xFFRRGGBB; the canvas takes the bytes R, G, B and A, which in little-endian memory is
  // 0xAABBGGRR: red and blue change places. Done here rather than in the page's script, which
  // runs uncompiled at first.
  void copy(int left, int right, int top, int bottom) {
    const Drawing::Bitmap& picture = owner_.Picture();
    const int width = right - left;
    rgba_.resize(static_cast<std::size_t>(width) * (bottom - top));
    std::uint32_t* out = rgba_.data();
    for (int y = top; y < bottom; ++y) {
      const std::uint32_t* row = picture.Pixels() + static_cast<std::size_t>(y) * picture.Width();
      for (int x = left; x < right; ++x) {
        *out++ = canvasPixel(row[x]);
      }
    }
    scanfill_canvas_paint(element(), reinterpret_cast<const std::uint8_t*>(rgba_.data()), left, top,
                          width, bottom - top);
  }

  PictureBox& owner_;
  // The part being painted, in the canvas's byte order.
  std::vector<std::uint32_t> rgba_;
};

}  // namespace

WebControl::WebControl(int kind, bool takesFocus)
    : element_(scanfill_element_new(kind)), takesFocus_(takesFocus) {
  if (controls().size() <= static_cast<std::size_t>(element_)) controls().resize(element_ + 1);
  controls()[element_] = this;
}

WebControl::~WebControl() {
  repaints.Forget(*this);
  controls()[element_] = nullptr;
  scanfill_element_delete(element_);
}

WebControl* WebControl::Of(int element) {
  const bool made = element > 0 && static_cast<std::size_t>(element) < controls().size();
  return made ? controls()[element] : nullptr;
}

void WebControl::Location(Drawing::Point location) {
  location_ = location;
  scanfill_element_place(element_, location.X, location.Y);
}

void WebControl::Size(Drawing::Size size) {
  size_ = size;
  scanfill_element_resize(element_, size.Width, size.Height);
}

void WebControl::Text(const String& text) { scanfill_element_text(element_, text.c_str()); }

void WebControl::TabStop(bool stop) {
  if (takesFocus_) scanfill_element_tab_stop(element_, stop ? 1 : 0);
}

void WebControl::Adopt(NativeControl& child) {
  scanfill_element_adopt(element_, static_cast<WebControl&>(child).element());
}

void WebControl::Invalidate(const Drawing::Rectangle& area) { repaints.Add(*this, area); }

void FlushInvalidations() {
  repaints.Flush([](NativeControl& control, const Drawing::Rectangle& area) {
    static_cast<WebControl&>(control).Paint(area);
  });
}

std::unique_ptr<NativeControl> NewNativeForm(Form& /*owner*/) {
  return std::make_unique<FormControl>();
}

std::unique_ptr<NativeControl> NewNativeButton(Button& owner) {
  return std::make_unique<ButtonControl>(owner);
}

std::unique_ptr<NativeControl> NewNativePictureBox(PictureBox& owner) {
  return std::make_unique<PictureBoxControl>(owner);
}

std::unique_ptr<NativeControl> NewNativeLabel(Label& /*owner*/) {
  return std::make_unique<WebControl>(kLabelElement, false);
}

Drawing::Color NativeBackColor() { return kFace; }

// Tab follows the order of the elements in the page, so the form's elements are put in this
// order; where they show is set by their place, not by their order.
void NativeTabOrder(const std::vector<NativeControl*>& controls) {
  for (NativeControl* control : controls) {
    scanfill_element_to_end(static_cast<WebControl*>(control)->element());
  }
}

}  // namespace System::Windows::Forms
