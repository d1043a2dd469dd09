// The label's window: Windows' own static text control, one line in the dialog font, on the
// form's face colour, with an ellipsis where the text does not fit.
#include "platform/label.h"
#include "platform/win32/controls.h"

namespace System::Windows::Forms {

std::unique_ptr<NativeControl> NewNativeLabel(Label& /*owner*/) {
  const HWND window = CreateWindowExW(
      0, L"STATIC", L"",
      WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE | SS_ENDELLIPSIS, 0,
      0, 0, 0, HWND_MESSAGE, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(NextControlId())),
      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont(1)), FALSE);
  return std::make_unique<Win32Control>(window, false);
}

}  // namespace System::Windows::Forms
