/*
 * Wraps an owner-data list view that holds only a row count and asks FillCell for each cell's text
 * from the shared ReportRows. A growing row count is applied lazily: RowsChanged marks it due, and
 * the caller's ShowRowCount applies it later. An emptied list is applied at once. Cell changes
 * inside a bulk operation collect into a single repaint at BulkEnded. TakeMessage sees the view's
 * messages first and turns presses and menu keys into the Listeners' calls. After Forget, every
 * method that needs the view does nothing.
 */
#include "win32/report_list_view.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "win32/win32_text.h"

namespace vt {

namespace {

// The text colour of every cell, drawn on white.
constexpr COLORREF kCellColour = RGB(0, 136, 255);

}  // namespace

std::unique_ptr<ReportListView> ReportListView::Create(HWND parent, const ControlDefinition& definition, RECT place,
                                                       HFONT font, const std::function<int(int)>& scaled,
                                                       const ReportRows& rows) {
  // LVS_OWNERDATA keeps no items in the view, only a count, so any number of rows costs the view
  // nothing until they are painted.
  HWND view = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                    LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!view) return nullptr;
  ::SendMessageW(view, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ::SendMessageW(view, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  ::SendMessageW(view, LVM_SETTEXTCOLOR, 0, kCellColour);
  ::SendMessageW(view, LVM_SETTEXTBKCOLOR, 0, RGB(255, 255, 255));
  ::SendMessageW(view, LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
  // Each column's index is both its insert position and its subitem, so column n shows the rows'
  // cell n.
  int index = 0;
  for (const ListColumn& definedColumn : definition.columns) {
    std::wstring title = WideOfUtf8(definedColumn.title);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = scaled(definedColumn.width);
    // The title string stays alive until the insert message returns, which is all the view needs
    // of it.
    column.pszText = title.data();
    column.iSubItem = index;
    ::SendMessageW(view, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&column));
  }
  return std::unique_ptr<ReportListView>(new ReportListView(view, rows));
}

void ReportListView::ApplyScale(const ControlDefinition& definition, HFONT font,
                                const std::function<int(int)>& scaled) {
  // After Forget the font and widths are not applied, since there is no view.
  if (!view_) return;
  ::SendMessageW(view_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  int index = 0;
  for (const ListColumn& column : definition.columns)
    ::SendMessageW(view_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index++), scaled(column.width));
}

int ReportListView::ShownRowCount() const {
  // After Forget the view cannot be asked, so the count of the rows themselves stands in.
  return view_ ? static_cast<int>(::SendMessageW(view_, LVM_GETITEMCOUNT, 0, 0)) : rows_.RowCount();
}

bool ReportListView::RowsChanged() {
  if (!view_) return false;
  // Rows go only all at once, and then at once: no paint may ask for a row that is gone.
  if (rows_.RowCount() == 0) {
    ShowRowCount();
    return false;
  }
  // Returns true only on the change from not due to due, so a caller schedules one ShowRowCount
  // per batch. Three fetches before it runs give true, false, false.
  const bool newlyDue = !countDue_;
  countDue_ = true;
  return newlyDue;
}

void ReportListView::ShowRowCount() {
  // Cleared before the view check, so a count due on a forgotten view is dropped.
  countDue_ = false;
  if (!view_) return;
  // An empty list deletes all items instead of setting a count of zero. The flags on a new count
  // keep the scroll position and skip repainting the whole view.
  if (rows_.RowCount() == 0)
    ::SendMessageW(view_, LVM_DELETEALLITEMS, 0, 0);
  else
    ::SendMessageW(view_, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows_.RowCount()),
                   LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void ReportListView::CellChanged(int row, bool inBulk) {
  // Inside a bulk operation only the flag is set. Otherwise the one row is both first and last of
  // the range redrawn.
  if (inBulk)
    repaintDue_ = true;
  else if (view_)
    ::SendMessageW(view_, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
}

void ReportListView::BulkEnded() {
  // The flag is cleared whether or not the view still exists, and the view is invalidated only
  // when some cell changed.
  if (std::exchange(repaintDue_, false) && view_) ::InvalidateRect(view_, nullptr, FALSE);
}

// newPosition maps a row's old index to its new one. With row 2 selected and newPosition[2] == 5,
// the selection and focus move to row 5.
void ReportListView::RowsReordered(const std::vector<int>& newPosition) {
  if (!view_) return;
  // The selection follows its row.
  const auto selected =
      static_cast<int>(::SendMessageW(view_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  // A selection outside the map is left where it is.
  if (selected >= 0 && static_cast<std::size_t>(selected) < newPosition.size()) {
    // With state left 0 and the index -1, the first send clears selection and focus from every row
    // before the new row gets them.
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(view_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(view_, LVM_SETITEMSTATE, static_cast<WPARAM>(newPosition[static_cast<std::size_t>(selected)]),
                   reinterpret_cast<LPARAM>(&state));
  }
  ::InvalidateRect(view_, nullptr, FALSE);
}

void ReportListView::FillCell(NMLVDISPINFOW& request) {
  // Only text requests with a usable buffer are served. Other fields of the request are left to
  // the view.
  if (!(request.item.mask & LVIF_TEXT) || !request.item.pszText || request.item.cchTextMax <= 0) return;
  const std::u16string cell = rows_.CellUnicode(request.item.iItem, request.item.iSubItem);
  // Truncated to leave room for the terminator: a 300-unit cell in a 260-unit buffer gives 259
  // units and a null.
  const std::size_t length = std::min(cell.size(), static_cast<std::size_t>(request.item.cchTextMax - 1));
  std::copy_n(cell.data(), length, request.item.pszText);
  request.item.pszText[length] = L'\0';
}

std::optional<LRESULT> ReportListView::TakeMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                   const Listeners& listeners) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Raised before the list handles the press, which then selects the row as usual.
      const int keyState =
          ((wParam & MK_CONTROL) ? 1 : 0) | ((wParam & MK_SHIFT) ? 2 : 0) | (::GetKeyState(VK_MENU) < 0 ? 4 : 0);
      if (listeners.leftPressed)
        listeners.leftPressed(std::max(0, GET_X_LPARAM(lParam)), std::max(0, GET_Y_LPARAM(lParam)), keyState);
      break;
    }
    case WM_RBUTTONDOWN:
      // Kept in client coordinates for RequestMenu, because the context menu message carries a
      // screen point instead.
      rightPress_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      break;
    case WM_CONTEXTMENU:
      RequestMenu(lParam, listeners);
      // Answered here, so the view's default handling does not pass the request on.
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
      // The menu key, and Shift+F10, open the menu when pressed; their releases are taken
      // too, so that no second request follows from the system.
      const bool menuKey = wParam == VK_APPS || (wParam == VK_F10 && ::GetKeyState(VK_SHIFT) < 0);
      if (!menuKey) break;
      if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) RequestMenu(-1, listeners);
      return 0;
    }
    default:
      break;
  }
  return std::nullopt;
}

void ReportListView::RequestMenu(LPARAM screenPoint, const Listeners& listeners) {
  if (!listeners.menuRequested) return;
  POINT at{};
  int row = -1;
  // The context menu message carries -1 as its point when a key asked for it.
  if (screenPoint == -1) {
    // The menu key or Shift+F10: the selected row, the menu below it.
    row = static_cast<int>(::SendMessageW(view_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    RECT item{};
    item.left = LVIR_BOUNDS;
    // With no selected row, or no rectangle for it, the menu is placed at the view's client origin
    // with row -1.
    if (row >= 0 && ::SendMessageW(view_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)))
      at = {item.left, item.bottom};
  } else {
    // The row under the right button's press, which the list has selected.
    LVHITTESTINFO hit{};
    hit.pt = rightPress_;
    ::SendMessageW(view_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // -1 when the press was on no row.
    row = hit.iItem;
    at = rightPress_;
  }
  ::ClientToScreen(view_, &at);
  listeners.menuRequested(row, at);
}

}  // namespace vt
