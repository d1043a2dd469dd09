// --check of whatever was handed in, as the command line and the page both check it: a PNG by its
// signature, a trace by its first line, anything else not compared, said why; and the picture
// of what differs, for a trace of the lines it draws. The example triangle's picture, on row 51:
// red at 149 and 150, the span 149 to 150 and the outline's two lines, whose pixels nearest their
// x there, 149.66 and 150.33, are both 150 (check_picture_test.cpp).
#include "cli/check_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/check_cases.h"

namespace Scanfill {
namespace {

using System::Drawing::Bitmap;

const ExpectedRun kTriangle = runOf(golden("triangle", ".txt"));

std::string triangleTrace() { return bytesOf(golden("triangle", ".calls")); }

const DecodePixels kMustNotDecode = [](std::string_view, std::vector<std::uint32_t>&) {
  ADD_FAILURE() << "decoded what is no picture to compare";
  return false;
};

// What is neither a PNG nor a trace is not compared, and its first line, without a carriage
// return before its end, is quoted.
TEST(CheckOutput, WhatIsNeitherIsNotCompared) {
  struct Case {
    std::string theirs;
    std::string brief;
  };
  const Case cases[] = {
      {"Hello, this is my essay.\nIt has two lines.\n",
       "it is neither a PNG nor a trace, whose first line would be a call, not `Hello, this is my "
       "essay.`"},
      {"Dear teacher,\r\nhere is my trace.\r\n",
       "it is neither a PNG nor a trace, whose first line would be a call, not `Dear teacher,`"},
      {"GIF89a\x01",
       "it is neither a PNG nor a trace, whose first line would be a call, not "
       "`GIF89a\\x01`"},
  };
  for (const Case& c : cases) {
    Bitmap diff;
    const CheckReport report = checkOutput(kTriangle, c.theirs, kMustNotDecode, &diff);
    EXPECT_EQ(report.verdict, CheckReport::Verdict::kUnread) << c.brief;
    EXPECT_EQ(report.brief, c.brief);
    EXPECT_EQ(diff.Width(), 0) << c.brief;
  }
}

// A PNG goes to the picture's check, whatever else it might read as.
TEST(CheckOutput, APngIsComparedAsAPicture) {
  const std::string header = std::string("\x89PNG\r\n\x1a\n", 8) + "no header";
  const CheckReport report = checkOutput(kTriangle, header, kMustNotDecode, nullptr);
  EXPECT_EQ(report.verdict, CheckReport::Verdict::kUnread);
  EXPECT_EQ(report.brief, "their picture begins as a PNG, but has no header (IHDR) to read");
}

// A trace is compared call for call, and the picture of what differs marks the pixels of the
// lines it draws: the golden trace marks none; with row 51 drawn from 150 to 151, pixel 149
// of the row is missing (blue), and 151 is over (black).
TEST(CheckOutput, ATraceIsComparedCallForCallAndPicturedForTheDifference) {
  const Bitmap expected = expectedPicture(kTriangle);
  Bitmap diff;
  const CheckReport same = checkOutput(kTriangle, triangleTrace(), kMustNotDecode, &diff);
  EXPECT_EQ(same.verdict, CheckReport::Verdict::kSame);
  EXPECT_EQ(same.brief, "301 calls, as the fill makes them");
  ASSERT_EQ(diff.Width(), expected.Width());
  for (int y = 0; y < diff.Height(); ++y) {
    for (int x = 0; x < diff.Width(); ++x) {
      ASSERT_EQ(diff.GetPixel(x, y), expected.GetPixel(x, y)) << x << ", " << y;
    }
  }

  std::string trace = triangleTrace();
  const std::string row51 = "line 149 51 150 51\n";
  ASSERT_EQ(trace.find(row51), 6u);
  trace.replace(6, row51.size(), "line 150 51 151 51\n");
  const CheckReport different = checkOutput(kTriangle, trace, kMustNotDecode, &diff);
  ASSERT_EQ(different.verdict, CheckReport::Verdict::kDifferent);
  EXPECT_EQ(different.brief,
            "call 2 of 301, row 51: expected `line 149 51 150 51`, got `line 150 51 151 51`");
  EXPECT_EQ(different.row, 51);
  EXPECT_EQ(different.span, 0);
  for (int y = 0; y < diff.Height(); ++y) {
    for (int x = 0; x < diff.Width(); ++x) {
      Color wanted = expected.GetPixel(x, y);
      if (x == 149 && y == 51) wanted = kMissingColour;
      if (x == 151 && y == 51) wanted = kExtraColour;
      ASSERT_EQ(diff.GetPixel(x, y), wanted) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace Scanfill
