// The button's window: Windows' own push button, which draws itself in the system's look and
// clicks on the mouse and on the space bar by itself.
#include "platform/button.h"
#include "platform/win32/controls.h"

namespace System::Windows::Forms {
namespace {

class ButtonControl : public Win32Control {
 public:
  ButtonControl(HWND window, Button& owner) : Win32Control(window, true), owner_(owner) {}

  void Command(WORD code) override {
    if (code == BN_CLICKED) owner_.OnClick();
  }

 private:
  Button& owner_;
};

}  // namespace

std::unique_ptr<NativeControl> NewNativeButton(Button& owner) {
  const HWND window = CreateWindowExW(
      0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
      HWND_MESSAGE, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(NextControlId())),
      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont(1)), FALSE);
  return std::make_unique<ButtonControl>(window, owner);
}

}  // namespace System::Windows::Forms
