#pragma once

#include <QPoint>
#include <QSize>

#include "fill/surface.h"

// The value types of the drawing library. Positions and sizes are Qt's own; the colour and the
// pen are the fill's, so what the window creates is what the fill draws with.
namespace System::Drawing {

using Point = QPoint;
using Size = QSize;
using Scanfill::Color;
using Scanfill::Pen;

}  // namespace System::Drawing
