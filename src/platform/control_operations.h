#pragma once
// The operations the program performs on its window's controls, addressed by control name.
// Rows and columns are 0-based. Every operation may be called from the window's thread or
// from a worker; a worker's call is carried out on the window's thread while the worker
// waits. Once the window is gone every operation does nothing and yields the empty value.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/control_names.h"
#include "platform/hit_test_record.h"
#include "platform/report_cells.h"
#include "text/text.h"

namespace vt {

// The list's comparison routine for a sort: the item data of two rows and the sort value;
// negative puts the first row before the second.
using RowComparison = std::function<std::int32_t(std::uint32_t, std::uint32_t, std::intptr_t)>;

class ControlOperations {
 public:
  virtual ~ControlOperations() = default;

  // Edit boxes. Setting a text raises the box's text-changed event exactly once, after the
  // text is in place (also for an unchanged text); its handler has run when this returns.
  virtual Text EditText(ControlName box) = 0;
  virtual void SetEditText(ControlName box, const Text& text) = 0;
  virtual void AppendEditText(ControlName box, const Text& text) = 0;
  // The same as SetEditText for a text already in UTF-16, which the box takes without a copy;
  // false when memory ran out before the box held it (the box then keeps what it had).
  virtual bool SetEditTextUnicode(ControlName box, std::u16string text) = 0;

  // Radio buttons: checking one from the program raises no clicked event.
  virtual bool IsChecked(ControlName button) = 0;
  virtual void Check(ControlName button) = 0;

  // Drop-down lists: 0-based index of the selected item, -1 when none is.
  virtual int CurrentSelection(ControlName list) = 0;

  virtual void SetLabelText(ControlName label, const Text& text) = 0;

  // The main window.
  virtual void SetCaption(const Text& caption) = 0;
  virtual void SetOuterWidth(int width) = 0;
  // Asks for the window to be destroyed and returns at once.
  virtual void Destroy() = 0;

  // Report lists. A cell or row that does not exist reads as the empty text.
  virtual int AppendRow(ControlName list) = 0;
  // Adds the rows after the last one in one operation, numbered on from the rows already
  // there, their other cells pieces of the rows' text, with item data 0.
  virtual void AppendNumberedRows(ControlName list, PieceRows&& rows) = 0;
  virtual void SetCellText(ControlName list, int row, int column, const Text& text) = 0;
  virtual Text CellText(ControlName list, int row, int column) = 0;
  // An edit box's text as UTF-16, as EditText gives it: the text the program matches and the
  // record list's cells point into, without a round trip through the code page.
  virtual SharedUnicode EditTextUnicode(ControlName box) = 0;
  // Every cell of a column in row order, in one operation: a snapshot of the list, whose
  // texts are made when read.
  virtual ColumnCells ColumnSnapshot(ControlName list, int column) = 0;
  virtual int RowCount(ControlName list) = 0;
  virtual void DeleteAllRows(ControlName list) = 0;
  virtual void SetItemData(ControlName list, int row, std::uint32_t data) = 0;
  // Reorders the rows by the comparison over their item data; every row keeps its cells.
  virtual void SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) = 0;
  // Fills in flags, item and sub-item of the cell under the record's point.
  virtual void SubItemHitTest(ControlName list, HitTestRecord& record) = 0;

  // Carries out several operations as one: from a worker, one wait for the window's thread
  // instead of one per operation; the operations and their results are the same. Yields
  // false when they were not carried out because the window is gone.
  virtual bool RunAsOneOperation(const std::function<void()>& operations) = 0;
  // The same without waiting for the window's thread: from a worker, the call returns once
  // the operations are queued, and they run before the worker's later operations. Yields
  // false when the window is gone.
  virtual bool PostAsOneOperation(std::function<void()> operations) = 0;

  // Dispatches every window event already queued for the calling thread; a quit request
  // stays queued for the message loop.
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace vt
