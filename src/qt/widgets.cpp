#include "qt/widgets.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>
#include <limits>

#include "qt/qt_text.h"
#include "shell/one_line_text.h"

namespace vt {

namespace {

// Every break in the box lies in what came in (it held none before), which ends at the cursor:
// the box keeps the text before the first break and the text after the cursor.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override {
    const std::u16string_view whole = Utf16Of(input);
    const std::u16string_view firstLine = FirstLineOf(whole);
    if (firstLine.size() == whole.size()) return Acceptable;
    const std::size_t afterLastBreak = whole.find_last_of(kLineBreaks) + 1;
    const auto after = static_cast<qsizetype>(std::max(static_cast<std::size_t>(position), afterLastBreak));
    input = QStringOfUtf16(firstLine) + input.mid(after);
    position = static_cast<int>(firstLine.size());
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

ReportList::ReportList(const QStringList& headers, const ReportRows& rows, QWidget* parent)
    : QTableView(parent), rows_(new ReportListModel(headers, rows, this)) {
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

}  // namespace vt
