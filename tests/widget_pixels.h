#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/bitmap.h"

namespace Scanfill {

// A line as the fill hands it to DrawLine.
struct Segment {
  int x1;
  int y1;
  int x2;
  int y2;
};

// What the widget shows on the screen at this moment: its part of the window's backing store as
// last flushed, read without painting anything.
QImage shownPicture(QWidget& widget);

// What the widget's paint event draws now, as after being uncovered.
QImage repaintedPicture(QWidget& widget);

// The line segments drawn by a run, read from the call log of a recording surface.
std::vector<Segment> segmentsIn(const std::vector<std::string>& calls);

// Checks a picture of red lines on white against the rules for drawing a line:
// - every pixel is pure red (#FF0000) or pure white (#FFFFFF): no blending, no anti-aliasing;
// - every red pixel belongs to a line: it is the line's single point, or it lies within the
//   line's extent along its longer axis and less than one pixel from the ideal line across it;
// - both endpoints of every line are red wherever they lie inside the picture;
// - at each step along a line's longer axis one of the pixels less than one pixel from the
//   ideal line is red, unless one of them falls outside the picture.
// With `oneWide`, each such step has exactly one red pixel near the line (lines must not
// overlap then). All the arithmetic is exact for any int coordinates.
testing::AssertionResult showsLines(const QImage& picture, const std::vector<Segment>& lines,
                                    bool oneWide);

// Checks that the picture shows the bitmap pixel for pixel.
testing::AssertionResult showsBitmap(const QImage& picture, const System::Drawing::Bitmap& bitmap);

// Checks that every pixel of the picture is pure white.
testing::AssertionResult allWhite(const QImage& picture);

// Whether the pixel is pure red or pure white, for reading single pixels in a test.
bool isRed(const QImage& picture, int x, int y);
bool isWhite(const QImage& picture, int x, int y);

}  // namespace Scanfill
