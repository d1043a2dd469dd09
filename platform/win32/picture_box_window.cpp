// The picture box's window: shows the box's picture, one pixel for one pixel, whenever part of
// it needs painting.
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

 private:
  // Copies the rows of the picture that need painting as they are: a 32-bit DIB holds each
  // pixel as the bytes B, G, R and one unused, which is how the picture keeps 0xFFRRGGBB in
  // memory, and a negative height lays its rows out from the top, as the picture does. The DIB
  // is just the rows to be painted, whole, so no source offset along y comes into it.
  void paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window(), &paint);
    const Drawing::Bitmap& picture = owner_.Picture();
    const LONG left = std::max(paint.rcPaint.left, 0L);
    const LONG top = std::max(paint.rcPaint.top, 0L);
    const LONG right = std::min(paint.rcPaint.right, static_cast<LONG>(picture.Width()));
    const LONG bottom = std::min(paint.rcPaint.bottom, static_cast<LONG>(picture.Height()));
    if (left < right && top < bottom) {
      BITMAPINFO rows{};
      rows.bmiHeader.biSize = sizeof rows.bmiHeader;
      rows.bmiHeader.biWidth = picture.Width();
      rows.bmiHeader.biHeight = -(bottom - top);
      rows.bmiHeader.biPlanes = 1;
      rows.bmiHeader.biBitCount = 32;
      rows.bmiHeader.biCompression = BI_RGB;
      SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(right - left),
                        static_cast<DWORD>(bottom - top), left, 0, 0,
                        static_cast<UINT>(bottom - top),
                        picture.Pixels() + static_cast<std::size_t>(top) * picture.Width(), &rows,
                        DIB_RGB_COLORS);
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
