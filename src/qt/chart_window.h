#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <string>

#include "shell/chart_view.h"

namespace vt {

// The chart's own small window: the picture, and the buttons 复制图片 and 保存图片…. A dialog
// that leaves the main window usable; Tab, Enter and Esc work as in any dialog.
class ChartWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ChartWindow(QWidget* owner);
  void ShowChart(const ChartModel& model, std::function<void(const std::string& png)> savePicture);
  const QImage& Picture() const { return picture_; }

 private:
  void CopyPicture();
  void SavePicture();

  QLabel* shown_;
  QImage picture_;
  std::function<void(const std::string& png)> savePicture_;
};

// The chart's window of the Qt program, made at its first showing.
class QtChartView : public ChartView {
 public:
  explicit QtChartView(QWidget& owner) : owner_(owner) {}
  void Show(const ChartModel& model, std::function<void(const std::string& png)> savePicture) override;

 private:
  QWidget& owner_;
  QPointer<ChartWindow> window_;
};

}  // namespace vt
