// The picture box's window: shows the box's picture whenever part of it needs painting, each
// picture pixel as a solid square of the form's factor in screen pixels.
#include <algorithm>

#include "platform/picture_box.h"
#include "platform/win32/controls.h"

namespace System::Windows::Forms {
namespace {

constexpr wchar_t kClassName[] = L"Scanfill.PictureBox";

class PictureBoxControl : public Win32Control {
 public:
  PictureBoxControl(HWND window, PictureBox& owner) : Win32Control(window, false), owner_(owner) {}

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT:
        paint();
        return 0;
      case WM_ERASEBKGND:
        // The picture covers the whole box, so nothing behind it needs painting first.
        return 1;
    }
    return Win32Control::Handle(message, wParam, lParam);
  }

  // The part of the picture named is the part of the window its pixels cover.
  void Invalidate(const Drawing::Rectangle& area) override {
    const int scale = Scale();
    Win32Control::Invalidate(
        {area.X * scale, area.Y * scale, area.Width * scale, area.Height * scale});
  }

 private:
  // Shows the picture's pixels that cover the part to be painted, whole ones only, so that each
  // lands on its own square. A 32-bit DIB holds each pixel as the bytes B, G, R and one unused,
  // which is how the picture keeps 0xFFRRGGBB in memory, and a negative height lays its rows out
  // from the top, as the picture does. The DIB is just the rows to be painted, whole, so no
  // source offset along y comes into it. COLORONCOLOR repeats each pixel rather than blending
  // it with its neighbours: red and white stay pure.
  void paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window(), &paint);
    const Drawing::Bitmap& picture = owner_.Picture();
    const LONG scale = Scale();
    const LONG left = std::max(paint.rcPaint.left / scale, 0L);
    const LONG top = std::max(paint.rcPaint.top / scale, 0L);
    const LONG right =
        std::min((paint.rcPaint.right + scale - 1) / scale, static_cast<LONG>(picture.Width()));
    const LONG bottom =
        std::min((paint.rcPaint.bottom + scale - 1) / scale, static_cast<LONG>(picture.Height()));
    if (left < right && top < bottom) {
      BITMAPINFO rows{};
      rows.bmiHeader.biSize = sizeof rows.bmiHeader;
      rows.bmiHeader.biWidth = picture.Width();
      rows.bmiHeader.biHeight = -(bottom - top);
      rows.bmiHeader.biPlanes = 1;
      rows.bmiHeader.biBitCount = 32;
      rows.bmiHeader.biCompression = BI_RGB;
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchDIBits(dc, left * scale, top * scale, (right - left) * scale, (bottom - top) * scale,
                    left, 0, right - left, bottom - top,
                    picture.Pixels() + static_cast<std::size_t>(top) * picture.Width(), &rows,
                    DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(window(), &paint);
  }

  PictureBox& owner_;
};

}  // namespace

std::unique_ptr<NativeControl> NewNativePictureBox(PictureBox& owner) {
  static const ATOM windowClass = RegisterWindowClass(kClassName, nullptr);
  const HWND window =
      CreateWindowExW(0, MAKEINTATOM(windowClass), L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                      HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  return std::make_unique<PictureBoxControl>(window, owner);
}

// What an undrawn box shows: the face of the form around it, the colour dialogs and buttons
// are drawn in.
Drawing::Color NativeBackColor() {
  const COLORREF color = GetSysColor(COLOR_BTNFACE);
  return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

}  // namespace System::Windows::Forms
