#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "shell/control_table.h"
#include "shell/report_rows.h"

namespace vt {

// A report list: an owner-data list view over our own rows, so it stays fast at a million
// rows. Its cells are painted from the rows; it raises the left press and asks for its menu.
class ReportListView {
 public:
  // The press of the left button in the list's own area, with the modifier keys (1 Ctrl,
  // 2 Shift, 4 Alt), before the list handles it; a request for the context menu on a row
  // (-1: on no row), at a point of the screen.
  struct Listeners {
    std::function<void(int x, int y, int keyState)> leftPressed;
    std::function<void(int row, POINT screen)> menuRequested;
  };

  // nullptr when the system could not make it.
  static std::unique_ptr<ReportListView> Create(HWND parent, const ControlDefinition& definition, RECT place,
                                                HFONT font, const std::function<int(int)>& scaled,
                                                const ReportRows& rows);
  // The font and the column widths at another scale, the window having moved to a monitor of it.
  void ApplyScale(const ControlDefinition& definition, HFONT font, const std::function<int(int)>& scaled);

  HWND Handle() const { return view_; }
  // The rows the view shows; once it is gone, those the list holds.
  int ShownRowCount() const;

  // The view is told how many rows there are: at once when they are all gone, otherwise at
  // the next ShowRowCount, since a new item count costs the list view (Wine's most of all) a
  // pass over the whole list and a fetch adds rows every 16 ms. True when one has become due.
  bool RowsChanged();
  bool RowCountDue() const { return countDue_; }
  void ShowRowCount();
  // The changed row repaints; within a bulk operation, the whole list once at its end.
  void CellChanged(int row, bool inBulk);
  void BulkEnded();
  void RowsReordered(const std::vector<int>& newPosition);

  // The view's request for a cell's text.
  void FillCell(NMLVDISPINFOW& request);
  // What the list makes of a message sent to its view before the view handles it: nullopt
  // when the view is to handle it as usual.
  std::optional<LRESULT> TakeMessage(UINT message, WPARAM wParam, LPARAM lParam, const Listeners& listeners);
  // Once the view is gone.
  void Forget() { view_ = nullptr; }

 private:
  ReportListView(HWND view, const ReportRows& rows) : view_(view), rows_(rows) {}
  void RequestMenu(LPARAM screenPoint, const Listeners& listeners);

  HWND view_;
  const ReportRows& rows_;   // the shell keeps them
  bool countDue_ = false;    // the view lags behind the rows
  bool repaintDue_ = false;  // a cell changed within a bulk operation
  POINT rightPress_{};       // in the list's client area
};

}  // namespace vt
