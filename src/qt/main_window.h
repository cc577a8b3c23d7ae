#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/control_names.h"
#include "shell/control_table.h"
#include "shell/report_lists.h"
#include "shell/window_handover.h"
#include "shell/window_toolkit.h"

namespace vt {

class ReportListModel;

// The one window of the program with its twenty-two controls. Its objectName is
// "MainWindow" and every control's is the control's name.
class MainWindow : public QWidget, private ReportListViews, private WindowToolkit {
  Q_OBJECT

 public:
  MainWindow();
  ~MainWindow() override;

  QWidget* Control(ControlName name) const;
  template <class Widget>
  Widget* ControlAs(ControlName name) const {
    return qobject_cast<Widget*>(Control(name));
  }

  // The operations of the window's thread; closed when the window is gone.
  const std::shared_ptr<WindowHandover>& Handover() const { return thread_; }
  // The report lists' rows and operations; they outlive the window for workers that do.
  const std::shared_ptr<ReportLists>& Lists() const { return lists_; }

  void SetOuterWidth(int width) override;
  // An empty caption stays empty in the title bar.
  void SetCaption(const QString& caption);
  // Queues the window's destruction and returns at once.
  void RequestDestroy() override;
  // What the shell's control operations ask of the window.
  WindowToolkit& Toolkit() { return *this; }
  // Shows the window, makes it active and paints it before anything can wait.
  void ShowAndActivate();
  // Once the handover of workers' operations is closed: the one mark of a window gone.
  bool IsGone() const { return !thread_->IsOpen(); }

 signals:
  // The close has begun; willBeDestroyed follows, whose handler may wait and save for seconds.
  void closeBegun();
  void willBeDestroyed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildControls();
  QMargins FrameMargins() const;
  void ApplyOuterSize();
  void Centre();
  void FollowTheFrame();
  void PaintNow();
  ReportListModel* Model(ControlName list) const;
  void RowsAppended(ControlName list) override;
  void RowsDeleting(ControlName list) override;
  void RowsDeleted(ControlName list) override;
  void CellChanged(ControlName list, int row, int column) override;
  void RowsReordering(ControlName list) override;
  void RowsReordered(ControlName list, const std::vector<int>& newPosition) override;
  void BulkBegun() override {}
  void BulkEnded() override;
  void HitTest(ControlName list, HitTestRecord& record) override;
  std::optional<std::u16string> LineText(ControlName box) override;
  void SetLineText(ControlName box, std::u16string_view text) override;
  bool IsChecked(ControlName button) override;
  void Check(ControlName button) override;
  int CurrentSelection(ControlName list) override;
  void SetLabelText(ControlName label, std::u16string_view text) override;
  void SetCaption(std::u16string_view caption) override;
  void ProcessPendingEvents() override;

  std::unordered_map<ControlName, QWidget*> controls_;
  std::vector<QWidget*> tabStops_;  // in the order Tab visits them
  std::shared_ptr<WindowHandover> thread_;
  std::shared_ptr<ReportLists> lists_;
  bool beingDestroyed_ = false;
  int outerWidth_ = kDefinedWindowWidth;
  QMargins appliedFrame_;
};

}  // namespace vt
