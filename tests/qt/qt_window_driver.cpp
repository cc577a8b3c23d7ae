// The scenarios' driver of the Qt window, on the offscreen platform: Qt Test's simulated
// keys and mouse on the real widgets, the real clipboard.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <Scintilla.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "platform/worker.h"
#include "qt/application.h"
#include "qt/chart_window.h"
#include "qt/qt_text.h"
#include "qt/visitor_box_widget.h"
#include "qt/widgets.h"
#include "scenarios/answering_save_dialog.h"
#include "scenarios/window_driver.h"
#include "shell/box_bytes.h"
#include "shell/control_table.h"

namespace vt {

namespace {

// Converts to RGB32 first so that pixel() returns 0xAARRGGBB, and the mask keeps only the colour.
// Pixels are stored row by row, so a 2×1 image gives the entries for (0,0) and then (1,0). A null
// image gives 0×0 and no pixels.
WindowDriver::Picture PictureOf(const QImage& image) {
  WindowDriver::Picture picture{image.width(), image.height(), {}};
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) picture.pixels.push_back(pixels.pixel(x, y) & 0xFFFFFF);
  return picture;
}

// Drives a real Application through simulated input. Start must run before any other call, because
// Window() dereferences application_.
class QtWindowDriver : public WindowDriver {
 public:
  // Waits up to 20 s for background workers to finish and ignores the outcome. It then frees the
  // answer timer. The members below are destroyed after this body, in reverse order of
  // declaration.
  ~QtWindowDriver() override {
    WaitUntil([] { return RunningWorkerCount() == 0; }, std::chrono::seconds(20));
    delete answerer_;
  }

  // The old application is destroyed before the new one is built, so two never exist at once. The
  // new one gets this driver's hit-test record and save dialog. Making the window active lets
  // focus and key events reach it offscreen.
  void Start(const ApplicationSettings& settings) override {
    application_.reset();
    application_ = std::make_unique<Application>(settings, hitTestRecord_, &saveDialog_);
    application_->Load();
    QApplication::setActiveWindow(&Window());
  }
  ControlOperations& Controls() override { return application_->Controls(); }

  // QTest clicks at the button's centre, which goes through the same press and release path as a
  // user's click.
  void Click(ControlName control) override { QTest::mouseClick(Get<QAbstractButton>(control), Qt::LeftButton); }
  // Focus comes first so that the key events land in this box. keyClicks sends one key event per
  // character.
  void Type(ControlName box, const Text& text) override {
    QWidget* widget = Get<QWidget>(box);
    widget->setFocus();
    QTest::keyClicks(widget, ToQString(text));
  }
  // While a popup (a drop-down or menu) is open, the key goes to the popup and focus is left
  // alone. Any key other than Escape or Delete is sent as Return.
  void PressKey(ControlName control, Key key) override {
    QWidget* widget = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : Get<QWidget>(control);
    if (!QApplication::activePopupWidget()) widget->setFocus();
    QTest::keyClick(widget, key == Key::Escape ? Qt::Key_Escape : key == Key::Delete ? Qt::Key_Delete : Qt::Key_Return);
  }
  // For the visitor box, at counts UTF-16 code units from the start. Scintilla turns it into a
  // byte position; for example, at=2 after two Chinese characters gives byte 6. A negative at
  // leaves the caret where it is. A line edit takes at directly. Both paste with the key sequence,
  // so the real clipboard is read.
  void Paste(ControlName box, int at) override {
    if (auto* multi = Window().ControlAs<VisitorBoxWidget>(box)) {
      multi->setFocus();
      if (at >= 0) multi->send(SCI_GOTOPOS, static_cast<uptr_t>(multi->send(SCI_POSITIONRELATIVECODEUNITS, 0, at)));
      QTest::keySequence(multi, QKeySequence::Paste);
      return;
    }
    auto* edit = Get<QLineEdit>(box);
    edit->setFocus();
    edit->setCursorPosition(at);
    QTest::keySequence(edit, QKeySequence::Paste);
  }
  void PressList(ControlName list, int x, int y, int keyState) override {
    // Bit 1 is Ctrl, bit 2 is Shift and bit 4 is Alt. For example, keyState 3 gives Ctrl+Shift.
    const Qt::KeyboardModifiers keys = (keyState & 1 ? Qt::ControlModifier : Qt::NoModifier) |
                                       (keyState & 2 ? Qt::ShiftModifier : Qt::NoModifier) |
                                       (keyState & 4 ? Qt::AltModifier : Qt::NoModifier);
    // x and y are viewport coordinates, the same space CellPoint returns.
    QTest::mouseClick(Get<ReportList>(list)->viewport(), Qt::LeftButton, keys, QPoint(x, y));
  }
  void PressListHeader(ControlName list, int x, int y) override {
    // The header has its own viewport, so x is measured from the header's left edge.
    QTest::mouseClick(Get<ReportList>(list)->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, y));
  }
  void Focus(ControlName control) override { Get<QWidget>(control)->setFocus(); }
  void MoveCaretToStart(ControlName box) override {
    // Whichever cast succeeds moves the caret; a control of another kind is left untouched.
    if (auto* multi = Window().ControlAs<VisitorBoxWidget>(box)) multi->send(SCI_GOTOPOS, 0);
    if (auto* line = Window().ControlAs<EditBox>(box)) line->setCursorPosition(0);
  }
  void Listen(ControlName control, WindowEvent event, std::function<void(const PointerPress&)> listener) override {
    // Events without a position give the listener an empty PointerPress. Only LeftMousePressed
    // forwards x, y and the key state. None of these connections has a context object, so they
    // last as long as the sender.
    auto plain = [listener] { listener({}); };
    switch (event) {
      case WindowEvent::WillBeDestroyed:
        QObject::connect(&Window(), &MainWindow::willBeDestroyed, plain);
        break;
      case WindowEvent::Clicked:
        QObject::connect(Get<QAbstractButton>(control), &QAbstractButton::clicked, plain);
        break;
      case WindowEvent::TextChanged:
        QObject::connect(Get<EditBox>(control), &EditBox::textChangedEvent, plain);
        break;
      case WindowEvent::LeftMousePressed:
        QObject::connect(Get<ReportList>(control), &ReportList::leftMousePressed, [listener](int x, int y, int keys) {
          listener({x, y, keys});
        });
        break;
      default:
        ADD_FAILURE() << "no listening to that event";
    }
  }
  std::pair<int, int> CellPoint(ControlName list, int row, int column) override {
    auto* view = Get<ReportList>(list);
    // Returns a point 5 px inside the cell's top-left corner, in viewport coordinates, ready for
    // PressList.
    return {view->columnViewportPosition(column) + 5, view->rowViewportPosition(row) + 5};
  }
  void OpenDropDown(ControlName list) override {
    auto* combo = Get<QComboBox>(list);
    combo->setFocus();
    // Opens the popup directly. The keys that follow reach it through PressKey's popup branch.
    combo->showPopup();
  }
  // Reports any open popup, including a menu, not only a drop-down.
  bool DropDownIsOpen() override { return QApplication::activePopupWidget() != nullptr; }
  // Sets the index directly, without opening the popup.
  void Choose(ControlName list, int item) override { Get<QComboBox>(list)->setCurrentIndex(item); }
  void Close() override { Window().close(); }
  // Queued, so the close runs only when events are next processed, for example inside WaitUntil.
  // This lets a test start waiting, such as on a modal box, before the action happens.
  void CloseSoon() override { QMetaObject::invokeMethod(&Window(), &QWidget::close, Qt::QueuedConnection); }
  void ClickSoon(ControlName button) override {
    QMetaObject::invokeMethod(Get<QAbstractButton>(button), &QAbstractButton::click, Qt::QueuedConnection);
  }
  // Runs the function on the window's thread at the next event processing, like CloseSoon.
  void Post(std::function<void()> event) override {
    QMetaObject::invokeMethod(&Window(), std::move(event), Qt::QueuedConnection);
  }
  // Qt refuses to uncheck the checked button of an auto-exclusive group. Exclusivity is therefore
  // turned off, the button is cleared, and exclusivity is turned back on.
  void ClearRadioButtons() override {
    for (const ControlDefinition& definition : ControlTable()) {
      if (definition.kind != ControlKind::RadioButton) continue;
      auto* radio = Get<QAbstractButton>(definition.name);
      radio->setAutoExclusive(false);
      radio->setChecked(false);
      radio->setAutoExclusive(true);
    }
  }
  void PressTab(bool backwards) override {
    // Falls back to the window when nothing has focus, so Tab still enters the focus chain.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &Window();
    QTest::keyClick(focused, backwards ? Qt::Key_Backtab : Qt::Key_Tab);
  }
  Text FocusedControl() override {
    QWidget* focused = QApplication::focusWidget();
    // Returns empty text when no widget has focus.
    return focused ? focused->objectName().toStdString() : Text();
  }

  Text Caption() override { return FromQString(Window().windowTitle()); }
  Text LabelText() override { return FromQString(Get<QLabel>(control::透明标签1)->text()); }
  int SelectedRow(ControlName list) override {
    // Returns -1 when nothing is selected, because the default QModelIndex is invalid and its row
    // is -1.
    return Get<ReportList>(list)->selectionModel()->selectedRows().value(0, QModelIndex()).row();
  }
  HitTestRecord HitTestResult() override { return hitTestRecord_; }
  // Counts rows in the window's list data, not in the view.
  int RowsShown(ControlName list) override { return Window().Lists()->Rows(list)->RowCount(); }
  bool IsGone() override { return Window().IsGone(); }
  bool BoxIsFilling() override { return Get<VisitorBoxWidget>(control::编辑框5)->Box().IsInserting(); }
  // Clicks 2 px right of and below the line's first character, three times in a row.
  void TripleClick(ControlName box, int line) override {
    auto* multi = Get<VisitorBoxWidget>(box);
    const auto start = multi->send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line));
    const QPoint at(static_cast<int>(multi->send(SCI_POINTXFROMPOSITION, 0, start)) + 2,
                    static_cast<int>(multi->send(SCI_POINTYFROMPOSITION, 0, start)) + 2);
    for (int click = 0; click < 3; ++click) QTest::mouseClick(multi->viewport(), Qt::LeftButton, {}, at);
  }
  Text SelectedText(ControlName box) override {
    auto* multi = Get<VisitorBoxWidget>(box);
    // The first call, with no buffer, returns the selection's length. The second call fills a
    // buffer of that size.
    std::string bytes(static_cast<std::size_t>(multi->send(SCI_GETSELTEXT, 0, 0)), '\0');
    multi->send(SCI_GETSELTEXT, 0, reinterpret_cast<sptr_t>(bytes.data()));
    return FromUtf16(BoxUnicode(bytes));
  }
  // Sends the text first as a pre-edit composition, then commits the same text, as an input method
  // does.
  void TypeByInputMethod(ControlName box, const Text& text) override {
    QWidget* widget = Get<QWidget>(box);
    widget->setFocus();
    QInputMethodEvent composing(ToQString(text), {});
    QApplication::sendEvent(widget, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(ToQString(text));
    QApplication::sendEvent(widget, &committed);
  }
  bool IsVisible() override { return Window().isVisible(); }
  // Includes the window frame, while ClientWidth below does not.
  std::pair<int, int> OuterSize() override {
    return {Window().frameGeometry().width(), Window().frameGeometry().height()};
  }
  int ClientWidth() override { return Window().width(); }
  Place ControlPlace(ControlName control) override {
    const QRect place = Get<QWidget>(control)->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
  }
  // Each branch handles one widget kind; any other kind gives empty text. A list reports its
  // column titles joined by '|', for example "Name|Count".
  Text ShownText(ControlName control) override {
    QWidget* widget = Get<QWidget>(control);
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) text = combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) text = line->text();
    if (auto* multi = qobject_cast<VisitorBoxWidget*>(widget)) {
      std::string bytes(static_cast<std::size_t>(multi->send(SCI_GETLENGTH)), '\0');
      // The size passed is one more than the length, leaving room for Scintilla's terminating NUL.
      multi->send(SCI_GETTEXT, bytes.size() + 1, reinterpret_cast<sptr_t>(bytes.data()));
      return FromUtf16(BoxUnicode(bytes));
    }
    if (auto* list = qobject_cast<ReportList*>(widget)) {
      QStringList titles;
      for (int c = 0; c < list->model()->columnCount(); ++c)
        titles << list->model()->headerData(c, Qt::Horizontal).toString();
      text = titles.join('|');
    }
    return FromQString(text);
  }

  // Polls every 10 ms. A box is counted and answered only once the application exists and the
  // caption shows loading is done, so boxes raised earlier wait. Each answer records the text, the
  // title and the OK label without its '&'. It also records whether OK is the only button, the box
  // has no icon, it is application-modal, it has a parent, and it is wider than its title plus 100
  // px.
  void AnswerInformationBoxes() override {
    answerer_ = new QTimer();
    QObject::connect(answerer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !application_ || Caption() != FromUtf8Literal("加载完成")) return;
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      seen_ = {seen_.shown + 1,
               FromQString(box->text()),
               FromQString(box->windowTitle()),
               ok ? FromQString(ok->text().remove(QLatin1Char('&'))) : Text(),
               box->standardButtons() == QMessageBox::Ok,
               box->icon() == QMessageBox::NoIcon,
               box->windowModality() == Qt::ApplicationModal,
               box->parentWidget() != nullptr,
               box->width() > box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100};
      ok->click();
    });
    answerer_->start(10);
  }
  InformationBoxSeen InformationBoxes() override { return seen_; }

  // The limit applies to this whole test process, not only the application.
  std::shared_ptr<void> LimitMemory(std::size_t bytes) override {
    // The address space the process has now, and that much more.
    std::size_t pages = 0;
    // The first field of statm is the total program size in pages. For example, 50000 pages of
    // 4096 bytes plus 1 MB allows 205,848,576 bytes.
    std::ifstream("/proc/self/statm") >> pages;
    rlimit old{};
    ::getrlimit(RLIMIT_AS, &old);
    rlimit limited = old;
    // Only the soft limit changes. The hard limit stays, so the old limit can be restored.
    limited.rlim_cur = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
    // The pointer holds nothing. When its last copy is released, the deleter still runs and puts
    // the old limit back.
    return std::shared_ptr<void>(nullptr, [old](void*) { ::setrlimit(RLIMIT_AS, &old); });
  }

  // Only boxes with exactly two buttons are handled, so this can run alongside the information-box
  // answerer. The button labelled "重试" is retry and the other is cancel. Turn n uses answers[n],
  // and the last answer repeats after that. For example, {true, false} retries once and then
  // always cancels. An empty list always cancels.
  void AnswerRetryQuestions(std::vector<bool> answers) override {
    retryAnswers_ = std::move(answers);
    questioner_ = std::make_unique<QTimer>();
    QObject::connect(questioner_.get(), &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->buttons().size() != 2) return;
      QAbstractButton* retry =
          box->buttons()[0]->text() == QStringLiteral("重试") ? box->buttons()[0] : box->buttons()[1];
      QAbstractButton* cancel = retry == box->buttons()[0] ? box->buttons()[1] : box->buttons()[0];
      const std::size_t turn = static_cast<std::size_t>(questions_.shown);
      const bool answer = !retryAnswers_.empty() && retryAnswers_[std::min(turn, retryAnswers_.size() - 1)];
      const bool retryIsDefault = static_cast<QAbstractButton*>(box->defaultButton()) == retry;
      questions_ = {questions_.shown + 1,       FromQString(box->text()),    FromQString(box->windowTitle()),
                    FromQString(retry->text()), FromQString(cancel->text()), retryIsDefault};
      (answer ? retry : cancel)->click();
    });
    questioner_->start(10);
  }
  RetryQuestionSeen RetryQuestions() override { return questions_; }

  // The visitor box gets a mouse request at (10,10) and ignores row. In the list, a negative row
  // means empty space below the rows: 60 px below the last row's top, or (5,5) when the list is
  // empty. ChooseFromMenu then expects the menu to be the active popup once the request returns.
  std::vector<MenuItemSeen> UseContextMenu(ControlName list, int row, const Text& choice, bool byMenuKey) override {
    if (auto* box = Window().ControlAs<VisitorBoxWidget>(list)) {
      box->setFocus();
      QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10), box->mapToGlobal(QPoint(10, 10)));
      QApplication::sendEvent(box->viewport(), &request);
      return ChooseFromMenu(choice);
    }
    auto* view = Get<ReportList>(list);
    QWidget* viewport = view->viewport();
    if (byMenuKey) {
      view->setFocus();
      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), viewport->mapToGlobal(QPoint(0, 0)));
      QApplication::sendEvent(viewport, &request);
    } else {
      const int rows = view->model()->rowCount();
      const QPoint at = row >= 0 ? QPoint(view->columnViewportPosition(0) + 5, view->rowViewportPosition(row) + 5)
                                 : QPoint(5, rows > 0 ? view->rowViewportPosition(rows - 1) + 60 : 5);
      // The press, then the request the system makes of it.
      QTest::mousePress(viewport, Qt::RightButton, {}, at);
      QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
      QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
      QApplication::sendEvent(viewport, &request);
    }
    return ChooseFromMenu(choice);
  }
  // The items of the menu now open; the one with the label chosen by the keyboard.
  std::vector<MenuItemSeen> ChooseFromMenu(const Text& choice) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      ADD_FAILURE() << "no menu";
      return {};
    }
    std::vector<MenuItemSeen> seen;
    for (QAction* action : menu->actions()) seen.push_back({FromQString(action->text()), action->isEnabled()});
    if (choice.empty()) {
      QTest::keyClick(menu, Qt::Key_Escape);
      return seen;
    }
    // Allows one more Down press than there are items, so every item can be reached. An item the
    // keyboard never makes active counts as missing.
    for (std::size_t step = 0; step <= seen.size(); ++step) {
      QTest::keyClick(menu, Qt::Key_Down);
      if (menu->activeAction() && FromQString(menu->activeAction()->text()) == choice) {
        QTest::keyClick(menu, Qt::Key_Return);
        return seen;
      }
    }
    ADD_FAILURE() << "no enabled item " << choice;
    QTest::keyClick(menu, Qt::Key_Escape);
    return seen;
  }

  // Stored in the dialog handed to the application in Start, so it applies to later save dialogs.
  void AnswerSaveDialogs(std::optional<std::filesystem::path> path) override { saveDialog_.answer = std::move(path); }
  // Returns whatever proposal the answering dialog recorded from the last dialog it answered.
  Text SaveDialogProposal() override { return saveDialog_.proposal; }

  Picture ChartPicture() override {
    const ChartWindow* chart = Window().findChild<ChartWindow*>();
    // Returns an empty Picture when there is no chart window or it is hidden.
    return chart && chart->isVisible() ? PictureOf(chart->Picture()) : Picture();
  }
  void ClickChartButton(const Text& caption) override {
    auto* chart = Window().findChild<ChartWindow*>();
    // Clicks the first button whose caption matches exactly.
    for (QPushButton* button : chart ? chart->findChildren<QPushButton*>() : QList<QPushButton*>())
      if (FromQString(button->text()) == caption) return QTest::mouseClick(button, Qt::LeftButton);
    ADD_FAILURE() << "no chart button " << caption;
  }
  Picture ClipboardPicture() override { return PictureOf(QApplication::clipboard()->image()); }

  Text Clipboard() override { return FromQString(QApplication::clipboard()->text()); }
  void SetClipboard(const Text& text) override { QApplication::clipboard()->setText(ToQString(text)); }

  // Each pass processes events for up to 5 ms. This lets queued calls, the answer timers and
  // worker results run while the test waits. Returns false once the time limit has passed.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) override {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void ProcessEvents() override { QCoreApplication::processEvents(); }

 private:
  static Text FromUtf8Literal(const char* utf8) { return FromQString(QString::fromUtf8(utf8)); }
  // Valid only after Start.
  MainWindow& Window() { return application_->Window(); }
  template <class Widget>
  Widget* Get(ControlName name) {
    // Null when the control is missing or is not of this type. In that case the test records a
    // failure, but callers still dereference the result.
    auto* widget = Window().ControlAs<Widget>(name);
    if (!widget) ADD_FAILURE() << "no control " << name;
    return widget;
  }

  // Declared before application_, so this field outlives the application that holds a reference to
  // it.
  HitTestRecord hitTestRecord_{};
  // Also outlives the application, which keeps its address.
  AnsweringSaveDialog saveDialog_;
  std::unique_ptr<Application> application_;
  // Created by AnswerInformationBoxes and freed in the destructor.
  QTimer* answerer_ = nullptr;
  // A running count plus the details of the last information box answered.
  InformationBoxSeen seen_;
  std::unique_ptr<QTimer> questioner_;
  // Indexed by the retry question's turn; once past the end, the last entry is used.
  std::vector<bool> retryAnswers_;
  RetryQuestionSeen questions_;
};

}  // namespace

// The scenarios build their Qt driver through this.
std::unique_ptr<WindowDriver> MakeWindowDriver() { return std::make_unique<QtWindowDriver>(); }

}  // namespace vt
