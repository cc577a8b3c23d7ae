#pragma once
// The toolkit's controls as the window definition needs them.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "platform/report_cells.h"
#include "qt/report_list_model.h"
#include "shell/window_handover.h"
#include "text/text.h"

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

// A text in the form the multi-line box's document takes: lines grouped into blocks.
struct Blocks {
  QString text;
  qsizetype longestLine = 0;  // in UTF-16 units
};

// The multi-line edit box. Its text is every character as pasted or set, with lines ended
// by CR LF. The conversions between that text and the box's blocks are free functions, so
// that a worker does them on its own thread and the window's thread only the box's part.
class MultiLineEditBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Long pastes are converted on a worker, whose result comes back through the window's
  // thread handover.
  MultiLineEditBox(QWidget* parent, std::shared_ptr<WindowHandover> thread);
  // Blocks separated by U+2029 or LF, every other character as it is.
  QString RawText() const;
  // The blocks with the lines they read back as.
  void SetBlocks(const Blocks& blocks, SharedUnicode lines);
  void AppendBlocks(const Blocks& blocks);
  // The text as UTF-16 lines ended by CR LF while it is as the program last set it; null
  // once it has changed since.
  SharedUnicode Lines() const { return lines_; }
  // Whether a long text set by the program is still going into the document.
  bool IsFilling() const { return HasPending() || pasting_ != 0; }

 protected:
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool HasPending() const { return filled_ < pending_.size(); }
  // Puts a long text into the document at the cursor, a slice at a time.
  void StartFilling(const Blocks& blocks, const QTextCursor& at);
  // How the box wraps lines, for what goes into it (all of it when replacing).
  void WrapFor(const Blocks& blocks, bool replacing);
  // A long paste's blocks, and the box's text with them in place of [from, to), made on a
  // worker from the text the box held at the paste.
  struct PastedText {
    Blocks blocks;
    QString whole;
    qsizetype from = 0;
    qsizetype to = 0;
    std::uint64_t knownVersion = 0;
  };
  void FinishPaste(std::uint64_t paste, PastedText pasted);
  void FillSlice();
  void FinishFilling();
  // Carries the user's change of the document over to the known text.
  void TakeChange(int position, int removed, int added);
  // Runs the program's own change of the document, which the known text already holds.
  template <class Change>
  void ChangeByProgram(Change change) {
    programChanging_ = true;
    change();
    programChanging_ = false;
  }

  // The box's text as the document holds it (a block separator for each block end), kept
  // up to date with every change: rebuilding a long text from the document costs the
  // window's thread most of a second.
  mutable QString known_;
  mutable bool knownIsCurrent_ = true;
  bool programChanging_ = false;
  std::uint64_t knownVersion_ = 0;  // counts the changes of the known text
  SharedUnicode lines_;
  std::shared_ptr<WindowHandover> thread_;
  std::uint64_t pasting_ = 0;  // the long paste being converted, 0 when none is
  std::uint64_t lastPaste_ = 0;
  QString pending_;       // a long text going into the document
  QTextCursor fill_;      // where it goes
  qsizetype filled_ = 0;  // how much of it is in
  bool caretToEnd_ = false;
};

// The box's raw text with every block ended by CR LF but the last.
std::u16string UnicodeOfBlocks(const QString& raw);
// The program's text as blocks: CR LF, a lone CR and a lone LF each end one.
Blocks BlocksOfText(const Text& text);
Blocks BlocksOfUnicode(std::u16string_view unicode);

// A report list: header, full-row single selection, grid lines, no editing or sorting by
// the user. The left-mouse-pressed event comes from its own area only, before the list
// handles the press itself. The right button or the menu key asks for the context menu on
// the row under the pointer, or the selected row.
class ReportList : public QTableView {
  Q_OBJECT

 public:
  ReportList(const QStringList& headers, QWidget* parent);
  ReportListModel& Rows() { return *rows_; }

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
