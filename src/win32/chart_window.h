#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/chart_view.h"
#include "win32/chart_bitmap.h"

namespace vt {

// Whether the window is a chart's window, whose keys the message loop treats as a dialog's.
bool IsChartWindow(HWND window);

// The chart's own small window, owned by the main window: the picture, and the buttons
// 复制图片 and 保存图片…. Made at its first showing, it keeps the dialog keys (Tab, Enter,
// Esc) through the message loop's IsDialogMessage.
class Win32ChartView : public ChartView {
 public:
  // The owner, whose DPI the window takes at its first showing; later its own monitor's.
  Win32ChartView(HWND owner, std::function<int()> ownerDpi) : owner_(owner), ownerDpi_(std::move(ownerDpi)) {}
  ~Win32ChartView() override;
  Win32ChartView(const Win32ChartView&) = delete;
  Win32ChartView& operator=(const Win32ChartView&) = delete;

  void Show(const ChartModel& model, std::function<void(const std::string& png)> savePicture) override;

  HWND Handle() const { return window_; }
  const ChartBitmap* Picture() const { return picture_.get(); }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool Make();
  void Arrange();
  void Paint();
  // The window font and the buttons at the DPI, and the picture drawn again at it.
  void ApplyDpi(int dpi);
  HWND MakeButton(const wchar_t* caption, int id);
  int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }

  HWND owner_;
  std::function<int()> ownerDpi_;
  HFONT font_ = nullptr;
  int dpi_ = 96;
  ChartModel model_;
  HWND window_ = nullptr;
  HWND copy_ = nullptr;
  HWND save_ = nullptr;
  std::unique_ptr<ChartBitmap> picture_;
  std::function<void(const std::string& png)> savePicture_;
};

}  // namespace vt
