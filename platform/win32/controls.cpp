#include "platform/win32/controls.h"

#include <map>
#include <vector>

#include "platform/repaint_batch.h"
#include "platform/win32/scale.h"
#include "platform/win32/wide_text.h"

namespace System::Windows::Forms {
namespace {

// The parts of windows to be painted again, gathered by Invalidate.
RepaintBatch repaints;

}  // namespace

HWND NativeWindow(const Control& control) {
  return static_cast<Win32Control&>(control.Native()).window();
}

Win32Control::Win32Control(HWND window, bool takesFocus)
    : window_(window), takesFocus_(takesFocus) {
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// A form's window takes its children with it when it is closed; whatever is left goes here.
// The window no longer points back first, so that no message reaches a control being destroyed.
Win32Control::~Win32Control() {
  repaints.Forget(*this);
  if (!IsWindow(window_)) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

Win32Control* Win32Control::Of(HWND window) {
  return reinterpret_cast<Win32Control*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Control::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Win32Control* control = Of(window)) return control->Handle(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Control::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

// Only the program places a control, so its place and size are the ones it was given; its
// window holds them multiplied by the factor, which a division would not always give back.
Drawing::Point Win32Control::Location() const { return location_; }

void Win32Control::Location(Drawing::Point location) {
  location_ = location;
  place();
}

Drawing::Size Win32Control::Size() const { return size_; }

void Win32Control::Size(Drawing::Size size) {
  size_ = size;
  place();
}

void Win32Control::Rescale(int scale) {
  scale_ = scale;
  // A window that shows text in a font of the port's takes the one for its new factor.
  if (SendMessageW(window_, WM_GETFONT, 0, 0) != 0) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont(scale)), TRUE);
  }
  place();
  // All it showed was drawn at the old factor.
  InvalidateRect(window_, nullptr, TRUE);
}

void Win32Control::RescaleChildren() const {
  // Only the port's own children: each points back at its control.
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (Win32Control* control = Of(child)) control->Rescale(scale_);
  }
}

void Win32Control::place() const {
  SetWindowPos(window_, nullptr, location_.X * scale_, location_.Y * scale_, size_.Width * scale_,
               size_.Height * scale_, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::Text(const String& text) { SetWindowTextW(window_, WideText(text).c_str()); }

// Only a control that takes the focus at all carries WS_TABSTOP, by which Tab finds it.
void Win32Control::TabStop(bool stop) {
  if (!takesFocus_) return;
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  SetWindowLongPtrW(window_, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

// The child was made WS_VISIBLE, so it shows as soon as this window does, or at once if this
// window is already on the screen; it is shown at this window's factor.
void Win32Control::Adopt(NativeControl& child) {
  auto& control = static_cast<Win32Control&>(child);
  SetParent(control.window(), window_);
  control.Rescale(scale_);
}

void Win32Control::Invalidate(const Drawing::Rectangle& area) { repaints.Add(*this, area); }

void FlushInvalidations() {
  repaints.Flush([](NativeControl& control, const Drawing::Rectangle& area) {
    const RECT rect{area.X, area.Y, area.X + area.Width, area.Y + area.Height};
    InvalidateRect(static_cast<Win32Control&>(control).window(), &rect, FALSE);
  });
}

// Tab, handled by IsDialogMessage in the message loop, moves the focus through the WS_TABSTOP
// children of the form in their z-order from the top; so the controls are stacked in this order.
void NativeTabOrder(const std::vector<NativeControl*>& controls) {
  HWND above = HWND_TOP;
  for (NativeControl* control : controls) {
    const HWND window = static_cast<Win32Control*>(control)->window();
    SetWindowPos(window, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = window;
  }
}

// A new window's own font is the old bitmap "System" font. One for each factor the program has
// shown a form at; Windows frees them when the program ends.
HFONT MessageFont(int scale) {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[scale];
  if (font == nullptr) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    const UINT dpi = static_cast<UINT>(USER_DEFAULT_SCREEN_DPI * scale);
    font = SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)
               ? CreateFontIndirectW(&metrics.lfMessageFont)
               : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  return font;
}

WORD NextControlId() {
  static WORD next = 100;
  return next++;
}

ATOM RegisterWindowClass(const wchar_t* name, HBRUSH background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Win32Control::Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassExW(&windowClass);
}

}  // namespace System::Windows::Forms
