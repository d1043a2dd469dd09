#pragma once

// How much larger the port shows its windows on a display of a given density.

#include <algorithm>

namespace System::Windows::Forms {

// The whole factor for a display of `dpi` dots per inch: its scale, dpi / 96, rounded to the
// nearest whole number, a half upwards, and never below 1. It is the rule the Qt port asks of Qt
// (Qt::HighDpiScaleFactorRoundingPolicy::Round), so both show a form at 125 % as at 100 % and at
// 150 % twice as large; and a whole factor lets each pixel of a picture cover a whole square of
// the screen's pixels. The form, its controls and their font are laid out at this factor, in the
// screen's own pixels, while the program goes on working in pixels of its own.
constexpr int ScaleForDpi(unsigned dpi) { return std::max(1, static_cast<int>((dpi + 48) / 96)); }

}  // namespace System::Windows::Forms
