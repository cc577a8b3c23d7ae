#pragma once
// The toolkit's controls as the window definition needs them.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "qt/report_list_model.h"
#include "text/text.h"

namespace vt {

// A single-line edit box whose text-changed event comes once per change the user makes and
// exactly once per text the program sets, the same text included.
class EditBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit EditBox(QWidget* parent);
  void SetTextFromProgram(const QString& text);

 signals:
  void textChangedEvent();

 private:
  QString lastText_;  // as the last event left it
};

// A report list: header, full-row single selection, grid lines, no editing or sorting by
// the user. The left-mouse-pressed event comes from its own area only, before the list
// handles the press itself. The right button or the menu key asks for the context menu on
// the row under the pointer, or the selected row.
class ReportList : public QTableView {
  Q_OBJECT

 public:
  ReportList(const QStringList& headers, const ReportRows& rows, QWidget* parent);
  ReportListModel& Model() { return *rows_; }

 signals:
  void leftMousePressed(int x, int y, int keyState);
  // row -1: on no row.
  void menuRequested(int row, QPoint globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  ReportListModel* rows_;
};

class DropDownList : public QComboBox {
  Q_OBJECT

 public:
  explicit DropDownList(QWidget* parent);
};

class TransparentLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TransparentLabel(QWidget* parent);
};

}  // namespace vt
