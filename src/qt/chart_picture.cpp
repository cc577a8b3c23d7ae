#include "qt/chart_picture.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "qt/qt_text.h"
#include "shell/chart_layout.h"

namespace vt {

namespace {

QColor Colour(const ChartColour& colour) { return QColor(colour.red, colour.green, colour.blue); }
QRect Rect(const ChartRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

}  // namespace

QImage PaintChart(const ChartModel& model, const QFont& font, qreal devicePixelRatio) {
  // Laid out in the window's pixels; the image holds the screen's, so that it stays crisp.
  // Widths rounded up: a text is cut with "…" when its box is a fraction of a pixel short.
  const QFontMetricsF metrics(font);
  auto width = [&](const Text& text) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQString(text))));
  };
  const ChartLayout layout = LayOutChart(model, {width, static_cast<int>(std::ceil(metrics.height()))}, 1.0);
  QImage image(static_cast<int>(std::ceil(layout.width * devicePixelRatio)),
               static_cast<int>(std::ceil(layout.height * devicePixelRatio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Colour(kChartBackground));
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Colour(kChartTitleColour));
  painter.drawText(Rect(layout.title), Qt::AlignLeft | Qt::AlignVCenter, ToQString(model.title));
  painter.setPen(Colour(kChartBarColour));
  for (std::size_t i = 0; i < layout.bars.size(); ++i) {
    const ChartBarPlace& place = layout.bars[i];
    const QString label = metrics.elidedText(ToQString(model.bars[i].label), Qt::ElideRight, place.label.width);
    painter.drawText(Rect(place.label), Qt::AlignRight | Qt::AlignVCenter, label);
    painter.fillRect(Rect(place.bar), Colour(kChartBarColour));
    painter.drawText(Rect(place.value), Qt::AlignLeft | Qt::AlignVCenter, ToQString(model.bars[i].value));
  }
  return image;
}

}  // namespace vt
