#pragma once

#include <QFont>
#include <QImage>

#include "stats/chart_model.h"

namespace vt {

// The chart drawn by its layout with the font, at the device pixel ratio of the screen it is
// shown on.
QImage PaintChart(const ChartModel& model, const QFont& font, qreal devicePixelRatio);

}  // namespace vt
