#pragma once

#include <functional>
#include <string>

#include "stats/chart_model.h"

namespace vt {

// The chart's window of a window front end: it draws the model by its layout, puts the
// picture on the clipboard (复制图片) and hands the picture as PNG bytes to savePicture
// (保存图片…), or no bytes when it could not make them. One window, brought to the front with the new chart when shown
// again.
class ChartView {
 public:
  virtual ~ChartView() = default;
  virtual void Show(const ChartModel& model, std::function<void(const std::string& png)> savePicture) = 0;
};

}  // namespace vt
