#include "platform/win32/controls.h"

#include "platform/repaint_batch.h"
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

Drawing::Point Win32Control::Location() const {
  RECT bounds{};
  GetWindowRect(window_, &bounds);
  MapWindowPoints(HWND_DESKTOP, GetParent(window_), reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top};
}

void Win32Control::Location(Drawing::Point location) {
  SetWindowPos(window_, nullptr, location.X, location.Y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Drawing::Size Win32Control::Size() const {
  RECT bounds{};
  GetWindowRect(window_, &bounds);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void Win32Control::Size(Drawing::Size size) {
  SetWindowPos(window_, nullptr, 0, 0, size.Width, size.Height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Control::Text(const String& text) { SetWindowTextW(window_, WideText(text).c_str()); }

// Only a control that takes the focus at all carries WS_TABSTOP, by which Tab finds it.
void Win32Control::TabStop(bool stop) {
  if (!takesFocus_) return;
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  SetWindowLongPtrW(window_, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

// The child was made WS_VISIBLE, so it shows as soon as this window does, or at once if this
// window is already on the screen.
void Win32Control::Adopt(NativeControl& child) {
  SetParent(static_cast<Win32Control&>(child).window(), window_);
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

// A new window's own font is the old bitmap "System" font. One for the whole program; Windows
// frees it when the program ends.
HFONT MessageFont() {
  static const HFONT font = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }();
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
