#include "qt/controls.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <limits>

#include "platform/time_slice.h"
#include "platform/worker.h"
#include "qt/qt_text.h"
#include "text/stand_ins.h"

namespace {

bool IsLineBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

constexpr char16_t kLineSeparator = 0x2028;
bool IsBlockEnd(char16_t unit) { return unit == u'\n' || unit == kLineSeparator || unit == 0x2029; }

// The box's document costs time and memory per block, not per line: a long text goes in
// with its lines grouped into blocks, each line within a block ended by a line separator,
// which the box shows as a line break and reads back as one.
constexpr std::size_t kLinesPerBlock = 16;
// A line longer than this, without a place to break it, takes the toolkit noticeably long to
// wrap at word boundaries.
constexpr qsizetype kLongLine = 4096;

// A one-line box never holds a line break: of what was pasted (typed, dropped, set) only the
// text before its first line break stays. The box held none before, so every break lies in what
// came in, which ends at the cursor: the text up to the first break and the text after the
// cursor are the rest.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override {
    const auto firstBreak = std::find_if(input.cbegin(), input.cend(), IsLineBreak) - input.cbegin();
    if (firstBreak == input.size()) return Acceptable;
    const qsizetype lastBreak = std::find_if(input.crbegin(), input.crend(), IsLineBreak).base() - input.cbegin();
    const qsizetype after = std::max<qsizetype>(position, lastBreak);
    input = input.left(firstBreak) + input.mid(after);
    position = static_cast<int>(firstBreak);
    return Acceptable;
  }
};

}  // namespace

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new OneLineValidator(this));
  // An edit that leaves the text as it was (a paste of nothing) changes nothing, as in the
  // system's own edit control.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text == lastText_) return;
    lastText_ = text;
    emit textChangedEvent();
  });
}

void EditBox::SetTextFromProgram(const QString& text) {
  setText(text);
  setCursorPosition(0);
  lastText_ = this->text();
  emit textChangedEvent();
}

Blocks BlocksOfText(const Text& text) { return BlocksOfUnicode(ToUtf16(text)); }

Blocks BlocksOfUnicode(std::u16string_view unicode) {
  // One pass writing through a pointer: replacing in place would move the rest of a large
  // text at every line, and appending a character at a time costs a check each.
  Blocks blocks;
  blocks.text = QString(static_cast<qsizetype>(unicode.size()), Qt::Uninitialized);
  char16_t* const begin = reinterpret_cast<char16_t*>(blocks.text.data());
  char16_t* out = begin;
  char16_t* lineStart = begin;
  std::size_t lines = 0;
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    if (unicode[i] != u'\r' && unicode[i] != u'\n') {
      *out++ = unicode[i];
      continue;
    }
    blocks.longestLine = std::max<qsizetype>(blocks.longestLine, out - lineStart);
    *out++ = ++lines % kLinesPerBlock == 0 ? u'\n' : kLineSeparator;
    lineStart = out;
    if (unicode[i] == u'\r' && i + 1 < unicode.size() && unicode[i + 1] == u'\n') ++i;
  }
  blocks.longestLine = std::max<qsizetype>(blocks.longestLine, out - lineStart);
  blocks.text.truncate(out - begin);
  return blocks;
}

std::u16string UnicodeOfBlocks(const QString& raw) {
  // Blocks end with U+2029 and Shift+Enter breaks with U+2028: both are line ends.
  const auto* units = reinterpret_cast<const char16_t*>(raw.utf16());
  const auto size = static_cast<std::size_t>(raw.size());
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < size; ++i) breaks += IsBlockEnd(units[i]) ? 1 : 0;
  std::u16string lines(size + breaks, u'\0');
  char16_t* out = lines.data();
  for (std::size_t i = 0; i < size; ++i) {
    if (IsBlockEnd(units[i])) {
      *out++ = u'\r';
      *out++ = u'\n';
    } else {
      *out++ = units[i];
    }
  }
  return lines;
}

MultiLineEditBox::MultiLineEditBox(QWidget* parent, std::shared_ptr<WindowHandover> thread)
    : QPlainTextEdit(parent), thread_(std::move(thread)) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, &MultiLineEditBox::TakeChange);
}

void MultiLineEditBox::TakeChange(int position, int removed, int added) {
  if (programChanging_) return;
  lines_.reset();
  if (!knownIsCurrent_) return;
  // The document reports a change touching its end with its final block end counted in;
  // the untouched rest must be as long before as after, or the text is read anew.
  const qsizetype length = document()->characterCount() - 1;
  const qsizetype from = position;
  const qsizetype gone = std::min<qsizetype>(removed, known_.size() - from);
  const qsizetype come = std::min<qsizetype>(added, length - from);
  if (from < 0 || gone < 0 || come < 0 || known_.size() - gone != length - come) {
    knownIsCurrent_ = false;
    return;
  }
  QTextCursor changed(document());
  changed.setPosition(static_cast<int>(from));
  changed.setPosition(static_cast<int>(from + come), QTextCursor::KeepAnchor);
  known_.replace(from, gone, changed.selectedText());
  ++knownVersion_;
}

QString MultiLineEditBox::RawText() const {
  if (!knownIsCurrent_) {
    // The raw text keeps every character, no-break spaces too, which the plain text does not.
    known_ = document()->toRawText();
    knownIsCurrent_ = true;
  }
  return known_;
}

namespace {

// What the document takes in well under a frame; a longer text goes in a slice at a time.
constexpr qsizetype kTextAtOnce = 64 * 1024;
constexpr qsizetype kFillPiece = 16 * 1024;
constexpr auto kFillSlice = std::chrono::milliseconds(15);

}  // namespace

void MultiLineEditBox::SetBlocks(const Blocks& blocks, SharedUnicode lines) {
  pasting_ = 0;  // a paste still being converted is overtaken
  ++knownVersion_;
  lines_ = std::move(lines);
  pending_.clear();
  filled_ = 0;
  ChangeByProgram([&] { setPlainText(QString()); });
  WrapFor(blocks, true);
  if (blocks.text.size() <= kTextAtOnce) {
    ChangeByProgram([&] { setPlainText(blocks.text); });
    FinishFilling();
  } else {
    StartFilling(blocks, QTextCursor(document()));
  }
  known_ = blocks.text;
  knownIsCurrent_ = true;
}

void MultiLineEditBox::WrapFor(const Blocks& blocks, bool replacing) {
  // Looking for word boundaries in a line that has none costs the toolkit time quadratic in
  // its length (minutes for a megabyte): a box holding such a line wraps anywhere.
  if (blocks.longestLine > kLongLine)
    setWordWrapMode(QTextOption::WrapAnywhere);
  else if (replacing)
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MultiLineEditBox::insertFromMimeData(const QMimeData* source) {
  QString text = source->hasText() ? source->text() : QString();
  // The visitor file cannot bring back NUL and U+001A: stand-ins go in instead.
  if (text.contains(QChar(0)) || text.contains(QChar(0x1A))) {
    std::u16string unicode(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    ReplaceUnstorableCharacters(unicode);
    text = QString::fromUtf16(unicode.data(), static_cast<qsizetype>(unicode.size()));
    QMimeData storable;
    storable.setText(text);
    if (text.size() <= kTextAtOnce) {
      QPlainTextEdit::insertFromMimeData(&storable);
      return;
    }
  } else if (text.size() <= kTextAtOnce) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  // A long paste goes in as the program's long texts do, in place of the selection, once a
  // worker has converted it; the box takes no edit meanwhile. It cannot be undone.
  const QTextCursor at = textCursor();
  PastedText job{Blocks(), RawText(), at.selectionStart(), at.selectionEnd(), knownVersion_};
  const std::uint64_t paste = pasting_ = ++lastPaste_;
  setReadOnly(true);
  const bool started = StartWorker([thread = thread_, box = QPointer<MultiLineEditBox>(this), text, job, paste] {
    PastedText pasted = job;
    pasted.blocks = BlocksOfUnicode(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    pasted.whole.replace(pasted.from, pasted.to - pasted.from, pasted.blocks.text);
    thread->Run([&] {
      if (box) box->FinishPaste(paste, std::move(pasted));
    });
  });
  if (!started) {
    pasting_ = 0;
    setReadOnly(false);
  }
}

void MultiLineEditBox::FinishPaste(std::uint64_t paste, PastedText pasted) {
  if (paste != pasting_) return;
  pasting_ = 0;
  if (!knownIsCurrent_) RawText();
  // The program may have appended to the box meanwhile: then the paste goes into what it holds.
  if (pasted.knownVersion == knownVersion_)
    known_ = std::move(pasted.whole);
  else
    known_.replace(pasted.from, pasted.to - pasted.from, pasted.blocks.text);
  ++knownVersion_;
  lines_.reset();
  QTextCursor at(document());
  at.setPosition(static_cast<int>(pasted.from));
  at.setPosition(static_cast<int>(pasted.to), QTextCursor::KeepAnchor);
  ChangeByProgram([&] { at.removeSelectedText(); });
  WrapFor(pasted.blocks, false);
  StartFilling(pasted.blocks, at);
}

void MultiLineEditBox::StartFilling(const Blocks& blocks, const QTextCursor& at) {
  // The document takes seconds to make blocks for a long text: it goes in a slice at a
  // time and the box takes no edit meanwhile; its text reads back whole all along.
  setReadOnly(true);
  document()->setUndoRedoEnabled(false);
  pending_ = blocks.text;
  filled_ = 0;
  fill_ = at;
  QTimer::singleShot(0, this, &MultiLineEditBox::FillSlice);
}

void MultiLineEditBox::AppendBlocks(const Blocks& blocks) {
  lines_.reset();
  ++knownVersion_;
  WrapFor(blocks, false);
  const bool wasCurrent = knownIsCurrent_;
  if (HasPending() && fill_.atEnd()) {
    pending_ += blocks.text;
    caretToEnd_ = true;
  } else if (IsFilling()) {
    // A paste going in before the end: the appended text goes after what is in.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    ChangeByProgram([&] { end.insertText(blocks.text); });
  } else {
    moveCursor(QTextCursor::End);
    ChangeByProgram([&] { insertPlainText(blocks.text); });
    ensureCursorVisible();
  }
  if (wasCurrent) {
    known_ += blocks.text;
    knownIsCurrent_ = true;
  }
}

void MultiLineEditBox::FillSlice() {
  if (!HasPending()) return;
  const TimeSlice slice(kFillSlice);
  do {
    // A block goes in whole: the toolkit lays a block out anew at every insertion into it,
    // which for a long line would cost its whole length once per piece.
    const qsizetype blockEnd = QStringView(pending_).indexOf(u'\n', filled_);
    const qsizetype rest = (blockEnd < 0 ? pending_.size() : blockEnd + 1) - filled_;
    qsizetype length = std::min(std::max(kFillPiece, rest), pending_.size() - filled_);
    // at(), not [], which would copy the whole text the known text shares.
    if (filled_ + length < pending_.size() && pending_.at(filled_ + length - 1).isHighSurrogate())
      ++length;  // pairs whole
    ChangeByProgram([&] { fill_.insertText(pending_.mid(filled_, length)); });
    filled_ += length;
  } while (HasPending() && !slice.Over());
  if (HasPending()) {
    QTimer::singleShot(0, this, &MultiLineEditBox::FillSlice);
    return;
  }
  FinishFilling();
}

void MultiLineEditBox::FinishFilling() {
  pending_.clear();
  filled_ = 0;
  fill_ = QTextCursor();
  document()->setUndoRedoEnabled(true);
  setReadOnly(false);
  if (std::exchange(caretToEnd_, false)) {
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
  }
}

ReportList::ReportList(const QStringList& headers, QWidget* parent)
    : QTableView(parent), rows_(new ReportListModel(headers, this)) {
  setModel(rows_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);
  setShowGrid(true);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(18);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(false);
  QFont font = this->font();
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(14);
  font.setWeight(QFont::Normal);
  setFont(font);
  QPalette colours = palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Text, QColor(0, 136, 255));
    colours.setColor(group, QPalette::Base, Qt::white);
  }
  // The selection stays as visible while the list has no focus.
  colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(colours);
  viewport()->installEventFilter(this);
}

bool ReportList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton) {
      const Qt::KeyboardModifiers keys = press->modifiers();
      const int keyState =
          (keys & Qt::ControlModifier ? 1 : 0) | (keys & Qt::ShiftModifier ? 2 : 0) | (keys & Qt::AltModifier ? 4 : 0);
      const QPoint at = press->position().toPoint();
      emit leftMousePressed(std::max(0, at.x()), std::max(0, at.y()), keyState);
    }
  }
  return false;  // the list still handles the press
}

void ReportList::contextMenuEvent(QContextMenuEvent* event) {
  // A scroll area's context menu events come in its viewport's coordinates.
  if (event->reason() != QContextMenuEvent::Keyboard) {
    emit menuRequested(rowAt(event->pos().y()), event->globalPos());
    return;
  }
  const QModelIndexList selected = selectionModel()->selectedRows();
  const int row = selected.isEmpty() ? -1 : selected.front().row();
  const QRect place = row < 0 ? QRect() : visualRect(model()->index(row, 0));
  emit menuRequested(row, viewport()->mapToGlobal(row < 0 ? QPoint(0, 0) : place.bottomLeft()));
}

namespace {

// Each item of a dropped-down list is one pixel higher than the toolkit's standard row.
class TallerItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
  }
};

}  // namespace

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setItemDelegate(new TallerItemDelegate(this));
}

TransparentLabel::TransparentLabel(QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setWordWrap(false);
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0, 128, 0));
  setPalette(colours);
  QFont font = this->font();
  font.setPixelSize(16);
  font.setWeight(QFont::Normal);
  setFont(font);
}
