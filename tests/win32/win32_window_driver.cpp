// The scenarios' driver of the Win32 window, in-process under Wine: the real controls, driven
// by the messages the system itself sends them for the user's mouse and keys, the real
// clipboard.
#include <windows.h>

#include <commctrl.h>

#include <Scintilla.h>

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "platform/worker.h"
#include "scenarios/answering_save_dialog.h"
#include "scenarios/window_driver.h"
#include "shell/box_bytes.h"
#include "shell/control_table.h"
#include "win32/application.h"
#include "win32/clipboard_text.h"
#include "win32/message_loop.h"
#include "win32/win32_text.h"

namespace vt {

namespace {

// Message number for events carried by EventWindow; numbers from WM_APP upwards are free for an
// application's own use, so it cannot be mistaken for a system message.
constexpr UINT kPostedEvent = WM_APP + 10;

// A hidden window of the test's own that runs events posted to the window's thread.
class EventWindow {
 public:
  // The static local registers the class once per process, and the window is made message-only
  // (parent HWND_MESSAGE), so it is never shown and gets only posted or sent messages.
  EventWindow() {
    static const bool registered = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = &Procedure;
      windowClass.hInstance = ::GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"VisitorTallyTestEvents";
      return ::RegisterClassW(&windowClass) != 0;
    }();
    (void)registered;
    window_ = ::CreateWindowW(L"VisitorTallyTestEvents", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
  }
  ~EventWindow() { ::DestroyWindow(window_); }
  HWND Handle() const { return window_; }
  // The event is moved to the heap and its address posted in lParam; Procedure takes it back and
  // deletes it after running, so each posted event runs once, on the thread that dispatches this
  // window's messages.
  void Post(std::function<void()> event) {
    ::PostMessageW(window_, kPostedEvent, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(event))));
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kPostedEvent) return ::DefWindowProcW(window, message, wParam, lParam);
    // The unique_ptr takes ownership of Post's heap copy, so it is freed after the call even if
    // the event throws.
    std::unique_ptr<std::function<void()>> event(reinterpret_cast<std::function<void()>*>(lParam));
    (*event)();
    return 0;
  }
  HWND window_;
};

// Drives the in-process Application with Win32 messages: sent where the result must exist on
// return, posted and then pumped by ProcessEvents where a control expects the queue order the
// system gives; thread timers answer message boxes and menus whose own modal loops hold the
// caller.
class Win32WindowDriver : public WindowDriver {
 public:
  // Waits up to 20 s for worker threads to end while still processing window events, then kills
  // both timers and clears answering_ so a later tick finds no driver before the application goes.
  ~Win32WindowDriver() override {
    WaitUntil([] { return RunningWorkerCount() == 0; }, std::chrono::seconds(20));
    if (answerer_) ::KillTimer(nullptr, answerer_);
    if (questioner_) ::KillTimer(nullptr, questioner_);
    answering_ = nullptr;
    application_.reset();
    // A destroyed window can leave a WM_QUIT in this thread's queue; dropping it keeps it from
    // ending the next test's message loop.
    DropQuitRequests();
  }

  // Any earlier application is destroyed and its quit request dropped before the new one is built
  // from the settings, sharing hitTestRecord_ and saveDialog_ with it.
  void Start(const ApplicationSettings& settings) override {
    application_.reset();
    DropQuitRequests();  // a window of an earlier start left one
    application_ = std::make_unique<Application>(settings, hitTestRecord_, &saveDialog_);
    shownWhenGone_.clear();
    application_->Load();
    // The controls go with the window: what they showed last is kept for the checks after.
    Window().Listen([this](ControlName control, WindowEvent event, const PointerPress&) {
      // Only the main window's WillBeDestroyed event takes the snapshot, reading every control in
      // the table while the controls still exist, so ShownText can answer after the window is
      // gone.
      if (control != kMainWindow || event != WindowEvent::WillBeDestroyed) return;
      for (const ControlDefinition& definition : ControlTable())
        shownWhenGone_[std::string(definition.name)] = ShownText(definition.name);
    });
  }
  ControlOperations& Controls() override { return application_->Controls(); }

  // BM_CLICK is sent, not posted, so the button's click handling has finished when Click returns.
  void Click(ControlName control) override { ::SendMessageW(Get(control), BM_CLICK, 0, 0); }
  void Type(ControlName box, const Text& text) override {
    HWND edit = Get(box);
    ::SetFocus(edit);
    // Each UTF-16 unit goes as its own WM_CHAR with lParam 1, a repeat count of one, as a typed
    // key gives.
    for (wchar_t character : ToWide(text)) ::SendMessageW(edit, WM_CHAR, character, 1);
  }
  void PressKey(ControlName control, Key key) override {
    // With a drop-down open, the keys go to whatever holds focus and focus is left alone;
    // otherwise the named control is focused first.
    HWND target = DropDownIsOpen() ? ::GetFocus() : Get(control);
    if (!DropDownIsOpen()) ::SetFocus(target);
    // Escape and Delete map to their virtual keys; any other Key becomes Enter.
    const WPARAM virtualKey = key == Key::Escape ? VK_ESCAPE : key == Key::Delete ? VK_DELETE : VK_RETURN;
    ::PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
    ::PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
    // Both key messages were posted, so they are dispatched here in order; the up message's lParam
    // 0xC0000001 marks the release of a key that was down.
    ProcessEvents();
  }
  void Paste(ControlName box, int at) override {
    HWND edit = Get(box);
    ::SetFocus(edit);
    // A single-line edit gets its caret from EM_SETSEL with equal start and end, then pastes on
    // the Ctrl+V character 0x16.
    if (!IsMultiLineEdit(box)) {
      ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(at), at);
      ::SendMessageW(edit, WM_CHAR, 0x16, 1);  // Ctrl+V
      return;
    }
    // Scintilla counts positions in bytes, so the UTF-16 offset is turned into one counted from
    // position 0; a negative offset leaves the caret where it is.
    if (at >= 0) SendToBox(SCI_GOTOPOS, static_cast<WPARAM>(SendToBox(SCI_POSITIONRELATIVECODEUNITS, 0, at)));
    // The keyboard state shows Ctrl held while the V key is handled, and is cleared afterwards so
    // later input does not read as Ctrl-modified.
    SetKey(VK_CONTROL, true);
    ::SendMessageW(edit, WM_KEYDOWN, 'V', 1);
    ::SendMessageW(edit, WM_CHAR, 0x16, 1);
    ::SendMessageW(edit, WM_KEYUP, 'V', 0xC0000001);
    SetKey(VK_CONTROL, false);
  }
  void PressList(ControlName list, int x, int y, int keyState) override {
    ShowRowsAdded();
    HWND view = Get(list);
    std::vector<int> keys;
    // keyState bits are 1 Ctrl, 2 Shift, 4 Alt: with 3, both keys are held and buttons is
    // MK_LBUTTON|MK_CONTROL|MK_SHIFT; Alt has no MK_ flag, so bit 4 shows only in the keyboard
    // state.
    if (keyState & 1) keys.push_back(VK_CONTROL);
    if (keyState & 2) keys.push_back(VK_SHIFT);
    if (keyState & 4) keys.push_back(VK_MENU);
    const WPARAM buttons = MK_LBUTTON | ((keyState & 1) ? MK_CONTROL : 0) | ((keyState & 2) ? MK_SHIFT : 0);
    for (int key : keys) SetKey(key, true);
    ClickAt(view, x, y, buttons);
    for (int key : keys) SetKey(key, false);
  }
  void PressListHeader(ControlName list, int x, int y) override {
    // Header clicks go to the list view's header control, found with LVM_GETHEADER, at coordinates
    // in the header's own client area.
    ClickAt(reinterpret_cast<HWND>(::SendMessageW(Get(list), LVM_GETHEADER, 0, 0)), x, y, MK_LBUTTON);
  }
  void MoveCaretToStart(ControlName box) override {
    if (IsMultiLineEdit(box))
      SendToBox(SCI_GOTOPOS, 0);
    else
      ::SendMessageW(Get(box), EM_SETSEL, 0, 0);
  }
  void Focus(ControlName control) override { ::SetFocus(Get(control)); }
  void Listen(ControlName control, WindowEvent event, std::function<void(const PointerPress&)> listener) override {
    const std::string name(control);
    Window().Listen([name, event, listener](ControlName raised, WindowEvent what, const PointerPress& press) {
      if (raised == name && what == event) listener(press);
    });
  }
  std::pair<int, int> CellPoint(ControlName list, int row, int column) override {
    ShowRowsAdded();
    RECT cell{};
    // LVM_GETSUBITEMRECT takes its inputs in the rectangle itself: the subitem index in top and
    // the part wanted in left. The point returned is 5 pixels inside the cell's top-left corner.
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    ::SendMessageW(Get(list), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    return {cell.left + 5, cell.top + 5};
  }
  void OpenDropDown(ControlName list) override {
    ::SetFocus(Get(list));
    ::SendMessageW(Get(list), CB_SHOWDROPDOWN, TRUE, 0);
  }
  // True when any drop-down list of the control table that exists in the window reports its list
  // as dropped.
  bool DropDownIsOpen() override {
    for (const ControlDefinition& definition : ControlTable())
      if (definition.kind == ControlKind::DropDownList && Window().Control(definition.name) &&
          ::SendMessageW(Window().Control(definition.name), CB_GETDROPPEDSTATE, 0, 0))
        return true;
    return false;
  }
  void Choose(ControlName list, int item) override {
    ::SendMessageW(Get(list), CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  }
  // Close sends, so the close has run on return; CloseSoon and ClickSoon post, so they run only
  // when events are next processed, for example inside WaitUntil.
  void Close() override { ::SendMessageW(Window().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }
  void CloseSoon() override { ::PostMessageW(Window().Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }
  void ClickSoon(ControlName button) override { ::PostMessageW(Get(button), BM_CLICK, 0, 0); }
  void Post(std::function<void()> event) override { events_.Post(std::move(event)); }
  void ClearRadioButtons() override {
    for (const ControlDefinition& definition : ControlTable())
      if (definition.kind == ControlKind::RadioButton)
        ::SendMessageW(Get(definition.name), BM_SETCHECK, BST_UNCHECKED, 0);
  }
  void PressTab(bool backwards) override {
    // With nothing focused, the Tab goes to the main window; only the key-down message is posted.
    HWND focused = ::GetFocus() ? ::GetFocus() : Window().Handle();
    if (backwards) SetKey(VK_SHIFT, true);
    ::PostMessageW(focused, WM_KEYDOWN, VK_TAB, 1);
    ProcessEvents();
    if (backwards) SetKey(VK_SHIFT, false);
  }
  Text FocusedControl() override {
    // Climbs from the focused window through its parents to the first one with a control name, so
    // a child window inside a named control reports that control.
    for (HWND control = ::GetFocus(); control; control = ::GetParent(control))
      if (!Window().NameOf(control).empty()) return Text(Window().NameOf(control));
    return Text();
  }

  Text Caption() override { return FromWide(Window().Text(kMainWindow)); }
  Text LabelText() override { return FromWide(Window().Text(control::透明标签1)); }
  int SelectedRow(ControlName list) override {
    ShowRowsAdded();
    // LVM_GETNEXTITEM from -1 searches from the first row and returns -1 when no row is selected.
    return static_cast<int>(::SendMessageW(Get(list), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  HitTestRecord HitTestResult() override { return hitTestRecord_; }
  int RowsShown(ControlName list) override {
    ShowRowsAdded();
    return Window().ShownRowCount(list);
  }
  bool IsGone() override { return Window().IsGone(); }
  bool BoxIsFilling() override { return Window().VisitorBox()->Box().IsInserting(); }
  void TripleClick(ControlName box, int line) override {
    // Each click lands 2 pixels right of and below the first character of the line, and three in a
    // row make the box see a triple click there.
    const auto start = SendToBox(SCI_POSITIONFROMLINE, static_cast<WPARAM>(line));
    const auto x = static_cast<int>(SendToBox(SCI_POINTXFROMPOSITION, 0, start)) + 2;
    const auto y = static_cast<int>(SendToBox(SCI_POINTYFROMPOSITION, 0, start)) + 2;
    for (int click = 0; click < 3; ++click) ClickAt(Get(box), x, y, MK_LBUTTON);
  }
  Text SelectedText(ControlName) override {
    // SCI_GETSELTEXT with no buffer returns the length needed; the second call fills the string.
    std::string bytes(static_cast<std::size_t>(SendToBox(SCI_GETSELTEXT)), '\0');
    SendToBox(SCI_GETSELTEXT, 0, reinterpret_cast<LPARAM>(bytes.data()));
    return FromUtf16(BoxUnicode(bytes));
  }
  // Each UTF-16 unit is sent as WM_IME_CHAR, the way an input method hands over composed
  // characters, rather than as WM_CHAR.
  void TypeByInputMethod(ControlName box, const Text& text) override {
    HWND edit = Get(box);
    ::SetFocus(edit);
    for (wchar_t character : ToWide(text)) ::SendMessageW(edit, WM_IME_CHAR, character, 1);
    ProcessEvents();  // the system posts the characters on
  }
  bool IsVisible() override { return Window().Handle() && ::IsWindowVisible(Window().Handle()); }
  std::pair<int, int> OuterSize() override {
    RECT outer{};
    ::GetWindowRect(Window().Handle(), &outer);
    return {outer.right - outer.left, outer.bottom - outer.top};
  }
  int ClientWidth() override {
    RECT client{};
    ::GetClientRect(Window().Handle(), &client);
    return client.right;
  }
  Place ControlPlace(ControlName control) override {
    RECT place{};
    ::GetWindowRect(Get(control), &place);
    ::MapWindowPoints(nullptr, Window().Handle(), reinterpret_cast<POINT*>(&place), 2);
    // GetWindowRect gives screen coordinates; mapping the rectangle's two corner points into the
    // main window's client area gives the place, and width and height come from the corners.
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
  }
  Text ShownText(ControlName control) override {
    // Once the window is gone, the text taken by Start's listener is returned; a name that was
    // never recorded gives an empty Text.
    if (Window().IsGone()) return shownWhenGone_[std::string(control)];
    HWND handle = Get(control);
    wchar_t className[32] = {};
    ::GetClassNameW(handle, className, 32);
    if (IsMultiLineEdit(control)) {
      // SCI_GETTEXT takes a length that counts the terminating null, hence the +1 on the byte
      // count.
      std::string bytes(static_cast<std::size_t>(SendToBox(SCI_GETLENGTH)), '\0');
      SendToBox(SCI_GETTEXT, bytes.size() + 1, reinterpret_cast<LPARAM>(bytes.data()));
      return FromUtf16(BoxUnicode(bytes));
    }
    // Controls other than the Scintilla box and list views give their window text; a list view
    // gives its column titles joined by "|", for example "A|B|C", each read through a 64-unit
    // buffer.
    if (std::wstring(className) != WC_LISTVIEWW) return FromWide(Window().Text(control));
    std::wstring titles;
    HWND header = reinterpret_cast<HWND>(::SendMessageW(handle, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int column = 0; column < columns; ++column) {
      wchar_t title[64] = {};
      LVCOLUMNW query{};
      query.mask = LVCF_TEXT;
      query.pszText = title;
      query.cchTextMax = 64;
      ::SendMessageW(handle, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&query));
      titles += (column ? L"|" : L"") + std::wstring(title);
    }
    return FromWide(titles);
  }

  void AnswerInformationBoxes() override {
    answering_ = this;
    // A thread timer fires every 10 ms whenever this thread dispatches messages, including inside
    // a message box's own loop; the callback finds the driver through the static answering_
    // because a TIMERPROC gets no context.
    answerer_ = ::SetTimer(nullptr, 0, 10, &AnswerOnce);
  }
  InformationBoxSeen InformationBoxes() override { return seen_; }

  std::shared_ptr<void> LimitMemory(std::size_t bytes) override {
    // Every free piece of the address space reserved, largest first; then the smallest
    // given back until that many bytes are free, scattered, as a crowded 32-bit process has them.
    auto reserved = std::make_shared<std::vector<std::pair<void*, std::size_t>>>();
    // Sizes halve from 1 GiB down to 64 KiB, and each size is reserved for as long as VirtualAlloc
    // succeeds, so the list ends with the smallest blocks.
    for (std::size_t size = std::size_t{1} << 30; size >= 64 * 1024; size /= 2)
      while (void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS))
        reserved->emplace_back(block, size);
    // Blocks are given back from the end, smallest first, until at least the asked bytes are free:
    // asking for 200 KiB with 64 KiB blocks last releases four of them, 256 KiB in all.
    for (std::size_t freed = 0; freed < bytes && !reserved->empty(); reserved->pop_back()) {
      ::VirtualFree(reserved->back().first, 0, MEM_RELEASE);
      freed += reserved->back().second;
    }
    // The returned pointer owns nothing; its deleter releases the blocks still reserved when the
    // last copy is dropped, which ends the limit.
    return std::shared_ptr<void>(nullptr, [reserved](void*) {
      for (const auto& block : *reserved) ::VirtualFree(block.first, 0, MEM_RELEASE);
    });
  }

  void AnswerRetryQuestions(std::vector<bool> answers) override {
    retryAnswers_ = std::move(answers);
    questioning_ = this;
    // Uses the same timer scheme as AnswerInformationBoxes, with the answers kept for
    // AnswerQuestion.
    questioner_ = ::SetTimer(nullptr, 0, 10, &AnswerQuestion);
  }
  RetryQuestionSeen RetryQuestions() override { return questions_; }

  std::vector<MenuItemSeen> UseContextMenu(ControlName list, int row, const Text& choice, bool byMenuKey) override {
    ShowRowsAdded();
    HWND view = Get(list);
    menuSeen_.clear();
    menuChoice_ = choice;
    menuUser_ = this;
    // The timer answers the menu while the menu's own loop runs inside the ProcessEvents calls
    // below, and is killed once the menu is done.
    const UINT_PTR answerer = ::SetTimer(nullptr, 0, 10, &AnswerMenu);
    // The text box gets WM_CONTEXTMENU directly, carrying its client point (10,10) turned into
    // screen coordinates.
    if (IsMultiLineEdit(list)) {
      // What the system sends on the right button's release.
      POINT at{10, 10};
      ::ClientToScreen(view, &at);
      ::PostMessageW(view, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view), MAKELPARAM(at.x, at.y));
      ProcessEvents();
    } else if (byMenuKey) {
      ::SetFocus(view);
      ::PostMessageW(view, WM_KEYDOWN, VK_APPS, 1);
      ::PostMessageW(view, WM_KEYUP, VK_APPS, 0xC0000001);
      ProcessEvents();
    } else {
      const int rows = static_cast<int>(::SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
      // A negative row clicks below the rows: 60 pixels under the last row's cell point, or at y
      // 40 when the list is empty.
      const auto [x, y] = row >= 0 ? CellPoint(list, row, 0)
                                   : std::pair<int, int>{5, rows > 0 ? CellPoint(list, rows - 1, 0).second + 60 : 40};
      ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
      ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
      ProcessEvents();
    }
    ::KillTimer(nullptr, answerer);
    menuUser_ = nullptr;
    // An empty menuSeen_ means no timer tick found a visible menu.
    if (menuSeen_.empty()) ADD_FAILURE() << "no menu";
    return menuSeen_;
  }

  // The application was given saveDialog_ in Start, so its save dialogs take this answer and leave
  // their proposal there.
  void AnswerSaveDialogs(std::optional<std::filesystem::path> path) override { saveDialog_.answer = std::move(path); }
  Text SaveDialogProposal() override { return saveDialog_.proposal; }

  Picture ChartPicture() override {
    const ChartBitmap* shown = application_->Chart().Picture();
    // An empty Picture comes back when there is no chart picture, or the chart window is missing
    // or hidden.
    if (!shown || !application_->Chart().Handle() || !::IsWindowVisible(application_->Chart().Handle())) return {};
    Picture picture{shown->Width(), shown->Height(), {}};
    picture.pixels.assign(shown->Pixels(),
                          shown->Pixels() + static_cast<std::size_t>(shown->Width() * shown->Height()));
    // Only the low 24 bits, 0xRRGGBB, are kept; the top byte is dropped.
    for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
    return picture;
  }
  void ClickChartButton(const Text& caption) override {
    // Searches the chart window's direct children by caption and clicks the first match.
    for (HWND child = ::GetWindow(application_->Chart().Handle(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t text[64] = {};
      ::GetWindowTextW(child, text, 64);
      if (FromWide(text) == caption) {
        ::SendMessageW(child, BM_CLICK, 0, 0);
        return;
      }
    }
    ADD_FAILURE() << "no chart button " << caption;
  }
  // The clipboard's device-independent bitmap, bottom-up or top-down, of 32 or 24 bits.
  Picture ClipboardPicture() override {
    Picture picture;
    // The event window owns the clipboard while it is open.
    if (!::OpenClipboard(events_.Handle())) return picture;
    HANDLE data = ::GetClipboardData(CF_DIB);
    const auto* header = data ? static_cast<const BITMAPINFOHEADER*>(::GlobalLock(data)) : nullptr;
    // Only uncompressed BI_RGB data of 32 or 24 bits is read; anything else gives an empty
    // picture.
    if (header && header->biCompression == BI_RGB && (header->biBitCount == 32 || header->biBitCount == 24)) {
      picture.width = header->biWidth;
      picture.height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
      const int bytes = header->biBitCount / 8;
      // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored
      // in a 16-byte row.
      const int stride = (picture.width * bytes + 3) / 4 * 4;
      // For these formats the pixel rows follow the header directly, with no colour table between
      // them.
      const auto* rows = reinterpret_cast<const BYTE*>(header) + header->biSize;
      for (int y = 0; y < picture.height; ++y) {
        // A positive height means rows are stored bottom-up, so picture row y is read from stored
        // row height-1-y; a negative height means top-down storage.
        const BYTE* row = rows + static_cast<std::size_t>(header->biHeight < 0 ? y : picture.height - 1 - y) * stride;
        // Bytes are stored blue, green, red; each pixel is packed as 0xRRGGBB.
        for (int x = 0; x < picture.width; ++x)
          picture.pixels.push_back(std::uint32_t{row[x * bytes + 2]} << 16 | std::uint32_t{row[x * bytes + 1]} << 8 |
                                   row[x * bytes]);
      }
    }
    if (data) ::GlobalUnlock(data);
    ::CloseClipboard();
    return picture;
  }

  Text Clipboard() override { return FromWide(ReadClipboardText(events_.Handle())); }
  void SetClipboard(const Text& text) override { WriteClipboardText(events_.Handle(), ToWide(text)); }

  // Each round processes pending window events, then waits up to 1 ms for new input; returns false
  // once the deadline passes with the condition still unmet.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) override {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ProcessEvents();
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    return true;
  }
  void ProcessEvents() override {
    // Without an application there is no window, so there is nothing to process.
    if (application_) ProcessPendingWindowEvents(Window());
  }

 private:
  Win32MainWindow& Window() { return application_->Window(); }
  // Every Scintilla message goes to control::编辑框5, whatever box the caller named.
  LRESULT SendToBox(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageW(Get(control::编辑框5), message, wParam, lParam);
  }
  // A missing control records a non-fatal failure and gives null, so the test carries on.
  HWND Get(ControlName name) {
    HWND control = Window().Control(name);
    if (!control) ADD_FAILURE() << "no control " << name;
    return control;
  }
  // The lists' views catch up with rows added, as they do within a moment.
  void ShowRowsAdded() {
    // Waits up to 5 s for the window's pending row counts to be shown; skipped when there is no
    // window.
    if (application_ && !Window().IsGone())
      WaitUntil([this] { return !Window().RowCountsDue(); }, std::chrono::seconds(5));
  }
  // Changes only this thread's keyboard state, as GetKeyState and GetKeyboardState read it; 0x80
  // marks a key as down.
  static void SetKey(int key, bool down) {
    BYTE state[256];
    ::GetKeyboardState(state);
    state[key] = down ? 0x80 : 0;
    ::SetKeyboardState(state);
  }
  // A press and its release, as the system queues them: the list tracks the press until the
  // release comes.
  void ClickAt(HWND target, int x, int y, WPARAM buttons) {
    ::PostMessageW(target, WM_LBUTTONDOWN, buttons, MAKELPARAM(x, y));
    ::PostMessageW(target, WM_LBUTTONUP, buttons & ~MK_LBUTTON, MAKELPARAM(x, y));
    ProcessEvents();
  }
  // Removes every WM_QUIT from this thread's queue and nothing else.
  static void DropQuitRequests() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Notes the items of the open context menu, then chooses the wanted one with the arrow keys
  // and Enter, or closes the menu with Esc; the menu's own loop takes the keys.
  static void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR, DWORD) {
    Win32WindowDriver* self = menuUser_;
    // #32768 is the system class of popup menus; only a visible one owned by this thread is found.
    HWND popup = FindWindowOfThread(L"#32768");
    // UseContextMenu clears menuSeen_, so only the first tick that finds the menu answers it;
    // later ticks return at once.
    if (!self || !popup || !self->menuSeen_.empty()) return;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    int wanted = -1;
    for (int item = 0; item < count; ++item) {
      wchar_t label[64] = {};
      ::GetMenuStringW(menu, static_cast<UINT>(item), label, 64, MF_BYPOSITION);
      const bool enabled =
          (::GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
      self->menuSeen_.push_back({FromWide(label), enabled});
      // If several enabled items have the wanted label, the last one is chosen.
      if (enabled && FromWide(label) == self->menuChoice_) wanted = item;
    }
    auto key = [popup](WPARAM virtualKey) {
      ::PostMessageW(popup, WM_KEYDOWN, virtualKey, 1);
      ::PostMessageW(popup, WM_KEYUP, virtualKey, 0xC0000001);
    };
    // An empty choice closes the menu with Esc without a failure; a choice with no enabled match
    // also closes it, but fails.
    if (wanted < 0) {
      if (!self->menuChoice_.empty()) ADD_FAILURE() << "no enabled item " << self->menuChoice_;
      key(VK_ESCAPE);
      return;
    }
    // One Down press per position up to and including the wanted one: for item 2, three presses,
    // then Enter.
    for (int step = 0; step <= wanted; ++step) key(VK_DOWN);
    key(VK_RETURN);
  }

  // Answers the version check's message box once the loader is done, as a user reading it a
  // while would, noting what it showed.
  static void CALLBACK AnswerOnce(HWND, UINT, UINT_PTR, DWORD) {
    Win32WindowDriver* self = answering_;
    if (!self || !self->application_) return;
    // #32770 is the dialog class message boxes use; nothing is answered until the caption shows
    // the loader has finished.
    HWND box = FindWindowOfThread(L"#32770");
    if (!box || self->Caption() != FromWide(WideOfUtf8("加载完成"))) return;
    wchar_t text[256] = {}, title[256] = {}, button[64] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 256);  // the message box's text
    ::GetWindowTextW(box, title, 256);
    HWND ok = ::GetDlgItem(box, IDOK);
    if (!ok) return;  // a question of the close, not an information
    ::GetWindowTextW(ok, button, 64);
    int buttons = 0;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t className[16] = {};
      ::GetClassNameW(child, className, 16);
      // Counts the visible buttons; exactly one means an information box with OK alone.
      if (::_wcsicmp(className, L"Button") == 0 && ::IsWindowVisible(child)) ++buttons;
    }
    HWND icon = ::GetDlgItem(box, 0x14);
    RECT boxArea{};
    ::GetWindowRect(box, &boxArea);
    // Each box answered adds one to shown; the other fields are replaced by this box's text,
    // title, button label and checks: one button, no visible icon, main window disabled, box has
    // an owner, and box wider than its title by over 100 pixels.
    self->seen_ = {self->seen_.shown + 1,
                   FromWide(text),
                   FromWide(title),
                   FromWide(button),
                   buttons == 1,
                   !icon || !::IsWindowVisible(icon),
                   !::IsWindowEnabled(self->Window().Handle()),
                   ::GetWindow(box, GW_OWNER) != nullptr,
                   boxArea.right - boxArea.left > TitleWidth(box, title) + 100};
    ::SendMessageW(ok, BM_CLICK, 0, 0);
  }
  // Answers the close's question after a failed save, noting what it showed.
  static void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR, DWORD) {
    Win32WindowDriver* self = questioning_;
    HWND box = FindWindowOfThread(L"#32770");
    if (!self || !box) return;
    HWND retry = ::GetDlgItem(box, IDRETRY), cancel = ::GetDlgItem(box, IDCANCEL);
    if (!retry || !cancel) return;
    wchar_t text[1024] = {}, title[256] = {}, retryText[64] = {}, cancelText[64] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    ::GetWindowTextW(box, title, 256);
    ::GetWindowTextW(retry, retryText, 64);
    ::GetWindowTextW(cancel, cancelText, 64);
    const auto& answers = self->retryAnswers_;
    // The n-th question gets answers[n], and the last answer repeats past the end: with {false,
    // true} the first is cancelled and every later one retried; with no answers, every question is
    // cancelled.
    const bool answer =
        !answers.empty() &&
        answers[std::min<std::size_t>(static_cast<std::size_t>(self->questions_.shown), answers.size() - 1)];
    // The last field is whether DM_GETDEFID reports Retry as the default button.
    self->questions_ = {
        self->questions_.shown + 1, FromWide(text),       FromWide(title),
        FromWide(retryText),        FromWide(cancelText), LOWORD(::SendMessageW(box, DM_GETDEFID, 0, 0)) == IDRETRY};
    ::SendMessageW(answer ? retry : cancel, BM_CLICK, 0, 0);
  }
  struct WindowSearch {
    const wchar_t* className;
    HWND found;
  };
  static BOOL CALLBACK TakeIfWanted(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    // Skips windows of another class and hidden ones; returning FALSE stops the enumeration at the
    // first match.
    if (std::wstring(name) != search.className || !::IsWindowVisible(window)) return TRUE;
    search.found = window;
    return FALSE;
  }
  // Looks only at the calling thread's top-level windows, where the in-process application's boxes
  // and menus are.
  static HWND FindWindowOfThread(const wchar_t* className) {
    WindowSearch search{className, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), &TakeIfWanted, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  // Measures the title in the system caption font within the box's device context, then deletes
  // the font and releases the context.
  static int TitleWidth(HWND box, const wchar_t* title) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HDC context = ::GetDC(box);
    HFONT font = ::CreateFontIndirectW(&metrics.lfCaptionFont);
    HGDIOBJ old = ::SelectObject(context, font);
    SIZE size{};
    ::GetTextExtentPoint32W(context, title, static_cast<int>(::wcslen(title)), &size);
    ::SelectObject(context, old);
    ::DeleteObject(font);
    ::ReleaseDC(box, context);
    return size.cx;
  }

  // These pointers are static because timer callbacks have no context; each names the driver whose
  // answering is active, or is null.
  static inline Win32WindowDriver* answering_ = nullptr;
  static inline Win32WindowDriver* menuUser_ = nullptr;
  std::vector<MenuItemSeen> menuSeen_;
  Text menuChoice_;
  AnsweringSaveDialog saveDialog_;
  static inline Win32WindowDriver* questioning_ = nullptr;
  UINT_PTR questioner_ = 0;
  std::vector<bool> retryAnswers_;
  RetryQuestionSeen questions_;
  HitTestRecord hitTestRecord_{};
  // Carries posted events, and is the window that holds the clipboard during reads and writes.
  EventWindow events_;
  std::unique_ptr<Application> application_;
  UINT_PTR answerer_ = 0;
  InformationBoxSeen seen_;
  // Maps each control name to the last text it showed, filled when the main window is destroyed.
  std::map<std::string, Text> shownWhenGone_;
};

}  // namespace

// Each driver made here has its own event window; its application exists only after Start.
std::unique_ptr<WindowDriver> MakeWindowDriver() { return std::make_unique<Win32WindowDriver>(); }

}  // namespace vt
