// The form's window: a top-level window whose client area is the form's area. It passes its
// buttons' clicks on, keeps the focus on one of its controls, and tells the form when it closes.
#include "platform/form.h"
#include "platform/win32/controls.h"

namespace System::Windows::Forms {
namespace {

constexpr wchar_t kClassName[] = L"Scanfill.Form";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Tab also reaches controls inside child windows that hold controls of their own.
constexpr DWORD kExtendedStyle = WS_EX_CONTROLPARENT;

class FormControl : public Win32Control {
 public:
  FormControl(HWND window, Form& owner) : Win32Control(window, false), owner_(owner) {}

  // A form's place is its window's on the screen.
  Drawing::Point Location() const override {
    RECT bounds{};
    GetWindowRect(window(), &bounds);
    return {bounds.left, bounds.top};
  }

  // A form's size is that of its client area; the frame comes on top.
  Drawing::Size Size() const override {
    RECT client{};
    GetClientRect(window(), &client);
    return {client.right, client.bottom};
  }

  void Size(Drawing::Size size) override {
    RECT bounds{0, 0, size.Width, size.Height};
    AdjustWindowRectEx(&bounds, kStyle, FALSE, kExtendedStyle);
    Win32Control::Size({bounds.right - bounds.left, bounds.bottom - bounds.top});
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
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
