/*
 * Shows a painted chart in a non-modal dialog with copy and save buttons. QtChartView makes the
 * dialog under its owner when it first needs one and reuses it afterwards. Each ShowChart paints
 * the picture again, stores the save callback, and shows the dialog and brings it to the front.
 * Copy puts the stored image on the clipboard. Save encodes it as PNG and hands the bytes to the
 * callback.
 */
#include "qt/chart_window.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/chart_picture.h"

namespace vt {

ChartWindow::ChartWindow(QWidget* owner) : QDialog(owner), shown_(new QLabel(this)) {
  setObjectName(QStringLiteral("ChartWindow"));
  setWindowTitle(QStringLiteral("入店来源图表"));
  setModal(false);
  auto* copy = new QPushButton(QStringLiteral("复制图片"), this);
  auto* save = new QPushButton(QStringLiteral("保存图片…"), this);
  connect(copy, &QPushButton::clicked, this, &ChartWindow::CopyPicture);
  connect(save, &QPushButton::clicked, this, &ChartWindow::SavePicture);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(save);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(shown_);
  layout->addLayout(buttons);
  // The dialog's size follows the picture and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  copy->setFocus();
}

void ChartWindow::ShowChart(const ChartModel& model, std::function<void(const std::string& png)> savePicture) {
  // The font of the main window, at the scale of the screen this window is on.
  picture_ = PaintChart(model, parentWidget()->font(), devicePixelRatioF());
  // Replaced at every showing, so saving always goes to the callback of the latest chart.
  savePicture_ = std::move(savePicture);
  shown_->setPixmap(QPixmap::fromImage(picture_));
  show();
  raise();
  activateWindow();
}

void ChartWindow::CopyPicture() { QApplication::clipboard()->setImage(picture_); }

void ChartWindow::SavePicture() {
  QByteArray png;
  QBuffer buffer(&png);
  const bool made = buffer.open(QIODevice::WriteOnly) && picture_.save(&buffer, "PNG");
  // When the buffer cannot open or the PNG cannot be written, the callback gets an empty string.
  savePicture_(made ? png.toStdString() : std::string());
}

void QtChartView::Show(const ChartModel& model, std::function<void(const std::string& png)> savePicture) {
  // The QPointer turns null once the dialog is destroyed, so a new one is made then; otherwise the
  // open one is shown again.
  if (!window_) window_ = new ChartWindow(&owner_);
  window_->ShowChart(model, std::move(savePicture));
}

}  // namespace vt
