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
  // Drawn at its monitor's DPI, or the largest smaller one at which it fits the work area.
  explicit Win32ChartView(HWND owner) : owner_(owner) {}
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
  // The window's font, the buttons and the picture at the DPI.
  void Draw(int dpi);
  SIZE ClientSize() const;
  SIZE OuterSize() const;
  void FitIntoWorkArea();
  void Arrange();
  void Paint();
  HWND MakeButton(const wchar_t* caption, int id);
  int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 96); }

  HWND owner_;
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
