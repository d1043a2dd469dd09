// The form's window: a top-level window whose client area is the form's area. It passes its
// buttons' clicks on, keeps the focus on one of its controls, tells the form when it closes, and
// shows the form at the whole factor of the display it is on, following it to another display.
#include "platform/form.h"
#include "platform/win32/controls.h"
#include "platform/win32/scale.h"

namespace System::Windows::Forms {
namespace {

constexpr wchar_t kClassName[] = L"Scanfill.Form";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Tab also reaches controls inside child windows that hold controls of their own.
constexpr DWORD kExtendedStyle = WS_EX_CONTROLPARENT;

// The DPI of the display a window is on; 96 where it cannot be told.
UINT dpiOf(HWND window) {
  const UINT dpi = GetDpiForWindow(window);
  return dpi != 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

class FormControl : public Win32Control {
 public:
  FormControl(HWND window, Form& owner)
      : Win32Control(window, false), owner_(owner), dpi_(dpiOf(window)) {
    SetScale(ScaleForDpi(dpi_));
  }

  // A form's place is its window's on the screen, in the screen's own pixels, which tell one
  // display from another.
  Drawing::Point Location() const override {
    RECT bounds{};
    GetWindowRect(window(), &bounds);
    return {bounds.left, bounds.top};
  }

  void Location(Drawing::Point location) override {
    SetWindowPos(window(), nullptr, location.X, location.Y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // A form's size is that of its client area, in the program's pixels; the frame comes on top.
  Drawing::Size Size() const override {
    RECT client{};
    GetClientRect(window(), &client);
    return {client.right / Scale(), client.bottom / Scale()};
  }

  void Size(Drawing::Size size) override { fit(size, nullptr); }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_SIZE:
        // What the user makes of the form's size is kept for another display too.
        if (wParam == SIZE_RESTORED) {
          client_ = {LOWORD(lParam) / Scale(), HIWORD(lParam) / Scale()};
        }
        break;
      case WM_GETDPISCALEDSIZE:
        // Windows asks, before the form moves to a display of another DPI, what size its window
        // will take there, so that the place it then suggests fits it.
        *reinterpret_cast<SIZE*>(lParam) = frameAround(client_, LOWORD(wParam));
        return TRUE;
      case WM_DPICHANGED:
        dpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
      case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) rememberFocus();
        break;
      case WM_SETFOCUS:
        restoreFocus();
        return 0;
      case WM_DESTROY:
        owner_.OnClosed();
        PostQuitMessage(0);
        return 0;
    }
    return Win32Control::Handle(message, wParam, lParam);
  }

 private:
  // The size of the window whose client area is `client` in the program's pixels, on a display
  // of `dpi`, with the frame Windows draws there.
  static SIZE frameAround(Drawing::Size client, UINT dpi) {
    const int scale = ScaleForDpi(dpi);
    RECT bounds{0, 0, client.Width * scale, client.Height * scale};
    AdjustWindowRectExForDpi(&bounds, kStyle, FALSE, kExtendedStyle, dpi);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
  }

  // Gives the window the size, and the place if one is given, at which its client area is
  // `client` in the program's pixels at its factor. Should the window system draw the frame
  // otherwise than it said it would, the size is put right by the difference.
  void fit(Drawing::Size client, const POINT* place) {
    client_ = client;
    const SIZE frame = frameAround(client, dpi_);
    SetWindowPos(window(), nullptr, place != nullptr ? place->x : 0,
                 place != nullptr ? place->y : 0, frame.cx, frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (place != nullptr ? 0 : SWP_NOMOVE));
    if (IsIconic(window()) || IsZoomed(window())) return;
    RECT shown{};
    GetClientRect(window(), &shown);
    const LONG wider = client.Width * Scale() - shown.right;
    const LONG taller = client.Height * Scale() - shown.bottom;
    if (wider != 0 || taller != 0) {
      SetWindowPos(window(), nullptr, 0, 0, frame.cx + wider, frame.cy + taller,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  // The form has moved to a display of `dpi`: it is laid out again at that display's factor,
  // its controls and their font with it, at the place Windows suggests. Its size is worked out
  // here rather than taken from the suggestion too, since Windows scales by the ratio of the
  // two DPIs, and asks WM_GETDPISCALEDSIZE first only for programs aware of DPI per monitor in
  // its second version; here both agree. A minimized or maximized form keeps the size Windows
  // gives it, and takes its own when it is restored.
  void dpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    SetScale(ScaleForDpi(dpi));
    RescaleChildren();
    if (IsIconic(window()) || IsZoomed(window())) {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      GetWindowPlacement(window(), &placement);
      const SIZE frame = frameAround(client_, dpi);
      placement.rcNormalPosition.right = placement.rcNormalPosition.left + frame.cx;
      placement.rcNormalPosition.bottom = placement.rcNormalPosition.top + frame.cy;
      SetWindowPlacement(window(), &placement);
      return;
    }
    const POINT place{suggested.left, suggested.top};
    fit(client_, &place);
  }

  // Only a notification from one of the form's own controls is passed on. The dialog keys that
  // IsDialogMessage handles send commands too: Enter sends IDOK and Escape IDCANCEL, whatever
  // has the focus; no control has those ids, and the form, like the Qt one, ignores both.
  void command(WORD id, WORD code, HWND from) {
    if (from == nullptr || GetParent(from) != window() || GetDlgCtrlID(from) != id) return;
    if (Win32Control* control = Of(from)) control->Command(code);
  }

  void rememberFocus() {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window(), focus)) lastFocus_ = focus;
  }

  // The form's window passes the focus on to the control that last had it, or else to the first
  // in the tab order, as a dialog does.
  void restoreFocus() {
    HWND target = lastFocus_;
    if (target == nullptr || !IsChild(window(), target) || !IsWindowVisible(target) ||
        !IsWindowEnabled(target)) {
      target = GetNextDlgTabItem(window(), nullptr, FALSE);
    }
    if (target != nullptr) SetFocus(target);
  }

  Form& owner_;
  HWND lastFocus_ = nullptr;
  UINT dpi_;
  // The client area's size in the program's pixels, as the program or the user last set it.
  Drawing::Size client_;
};

}  // namespace

std::unique_ptr<NativeControl> NewNativeForm(Form& owner) {
  static const ATOM windowClass =
      RegisterWindowClass(kClassName, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const HWND window = CreateWindowExW(kExtendedStyle, MAKEINTATOM(windowClass), L"", kStyle,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  return std::make_unique<FormControl>(window, owner);
}

}  // namespace System::Windows::Forms
