#include <gtest/gtest.h>

#include "platform/win32/scale.h"

namespace System::Windows::Forms {
namespace {

struct ScaleCase {
  unsigned dpi;
  int factor;
};

// The display's scale is dpi / 96; a half goes up, and nothing is shown smaller than designed.
TEST(ScaleForDpi, RoundsTheDisplaysScaleToAWholeFactor) {
  const ScaleCase cases[] = {
      {96, 1},   // 100 %
      {120, 1},  // 125 %: 1.25 rounds down
      {143, 1},  // 1.49
      {144, 2},  // 150 %: a half rounds up
      {168, 2},  // 175 %
      {192, 2},  // 200 %
      {239, 2},  // 2.49
      {240, 3},  // 250 %: 2.5 rounds up
      {288, 3},  // 300 %
      {336, 4},  // 350 %
      {72, 1},   // 75 %: 0.75 rounds up to 1
      {47, 1},   // 0.49 would round to 0; never below 1
      {0, 1},    // what GetDpiForWindow answers for a window it does not know
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.dpi), c.factor) << "at " << c.dpi << " DPI";
  }
}

}  // namespace
}  // namespace System::Windows::Forms
