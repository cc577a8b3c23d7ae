#pragma once
// What a behaviour scenario does to the program's window, as a user or the system would,
// whatever toolkit draws it. Each window front end has one driver; the scenarios are written
// once against this interface and run against every window.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/control_operations.h"
#include "platform/hit_test_record.h"
#include "shell/shell.h"
#include "text/text.h"

namespace vt {

enum class Key { Escape, Return, Delete };

class WindowDriver {
 public:
  virtual ~WindowDriver() = default;

  // Runs the start-up order with the settings (run directory, version file, a fetch's search
  // budget); returns when the first-activation handler has (the loader may still run).
  virtual void Start(const ApplicationSettings& settings) = 0;
  // The window's control operations, as the program's handlers and workers use them.
  virtual ControlOperations& Controls() = 0;

  // The user's actions: a click on a button or radio button, keystrokes typed into a box
  // (the text in the code page), a key pressed in a control, a paste of the clipboard into a
  // box at a place, a press of the left button at a point of a list's own area.
  virtual void Click(ControlName control) = 0;
  virtual void Type(ControlName box, const Text& text) = 0;
  virtual void PressKey(ControlName control, Key key) = 0;
  virtual void Paste(ControlName box, int at) = 0;
  virtual void PressList(ControlName list, int x, int y, int keyState = 0) = 0;
  virtual void PressListHeader(ControlName list, int x, int y) = 0;
  virtual void MoveCaretToStart(ControlName box) = 0;
  virtual void Focus(ControlName control) = 0;
  // Listens to an event of a control (of kMainWindow: its will-be-destroyed event) after the
  // program's own handlers.
  virtual void Listen(ControlName control, WindowEvent event, std::function<void(const PointerPress&)> listener) = 0;
  // The point of a list's own area that lies inside the cell (row, column).
  virtual std::pair<int, int> CellPoint(ControlName list, int row, int column) = 0;
  // Opens a drop-down list, then chooses an item of it as the user would.
  virtual void OpenDropDown(ControlName list) = 0;
  virtual bool DropDownIsOpen() = 0;
  virtual void Choose(ControlName list, int item) = 0;
  // The close box; the same request queued to come while a handler runs.
  virtual void Close() = 0;
  virtual void CloseSoon() = 0;
  // A click that comes while a handler runs.
  virtual void ClickSoon(ControlName button) = 0;
  // An event queued for the window's thread, which runs when the window next takes events.
  virtual void Post(std::function<void()> event) = 0;
  // Clears every radio button, as at the window's creation.
  virtual void ClearRadioButtons() = 0;
  // The focus, as the user gives it by Tab and Shift+Tab; the focused control's name.
  virtual void PressTab(bool backwards) = 0;
  virtual Text FocusedControl() = 0;

  // What the user sees.
  virtual Text Caption() = 0;
  virtual Text LabelText() = 0;
  virtual int SelectedRow(ControlName list) = 0;
  // The program's hit-test record as the last press left it.
  virtual HitTestRecord HitTestResult() = 0;
  // The rows a list holds, read from the list itself, also once the window is gone.
  virtual int RowsShown(ControlName list) = 0;
  virtual bool IsGone() = 0;
  // Whether a long text is still going into the visitor box a piece at a time. Paste with
  // `at` below 0 pastes where the caret is.
  virtual bool BoxIsFilling() = 0;
  // Three clicks on the start of a line of the visitor box (counted from 0); the text it
  // shows selected; a text that an input method composes, then commits.
  virtual void TripleClick(ControlName box, int line) = 0;
  virtual Text SelectedText(ControlName box) = 0;
  virtual void TypeByInputMethod(ControlName box, const Text& text) = 0;
  virtual bool IsVisible() = 0;
  // The window's outer size and the client area's width; a control's place in the client
  // area and the text it shows (a list shows its column titles joined by "|").
  virtual std::pair<int, int> OuterSize() = 0;
  virtual int ClientWidth() = 0;
  struct Place {
    int left, top, width, height;
    bool operator==(const Place&) const = default;
  };
  virtual Place ControlPlace(ControlName control) = 0;
  virtual Text ShownText(ControlName control) = 0;

  // What the version check's message box showed, once the user has answered it; it is
  // answered once the loader is done, as a user reading it a while would.
  struct InformationBoxSeen {
    int shown = 0;
    Text text, title, button;
    bool onlyAButton = false, noIcon = false, blocksTheWindow = false, hasOwner = true, titleFits = false;
  };
  virtual void AnswerInformationBoxes() = 0;
  // Leaves the program about that many more bytes of memory until the returned object goes,
  // as a 32-bit program holding a year's list finds itself.
  virtual std::shared_ptr<void> LimitMemory(std::size_t bytes) = 0;
  virtual InformationBoxSeen InformationBoxes() = 0;

  // What the close's question after a failed save showed; each question is answered with
  // the next of the answers given (true: 重试, false: 取消), the last one again once they run
  // out.
  struct RetryQuestionSeen {
    int shown = 0;
    Text text, title, retryButton, cancelButton;
    bool retryIsDefault = false;
  };
  virtual void AnswerRetryQuestions(std::vector<bool> answers) = 0;
  virtual RetryQuestionSeen RetryQuestions() = 0;

  // A control's context menu as the user opens it. A report list's: with the right button on
  // a row (-1: below the last row), or with the menu key on the selected row. The visitor
  // box's: with the right button on its first line (row is not looked at). Its items are noted, then
  // the one with the label is chosen by the keyboard (arrow keys and Enter); with the empty
  // label the menu is closed by Esc.
  struct MenuItemSeen {
    Text label;
    bool enabled = false;
    bool operator==(const MenuItemSeen&) const = default;
  };
  virtual std::vector<MenuItemSeen> UseContextMenu(ControlName control, int row, const Text& choice,
                                                   bool byMenuKey = false) = 0;

  // Every save dialog from now on is answered with the path, nullopt: cancelled; the name it
  // proposed is noted.
  virtual void AnswerSaveDialogs(std::optional<std::filesystem::path> path) = 0;
  virtual Text SaveDialogProposal() = 0;

  // A picture as its pixels, 0xRRGGBB, row after row from the top.
  struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  };
  // The picture the chart's window shows (empty when it is not shown), a click on one of its
  // buttons, and the image on the clipboard.
  virtual Picture ChartPicture() = 0;
  virtual void ClickChartButton(const Text& caption) = 0;
  virtual Picture ClipboardPicture() = 0;

  // The system clipboard as text of the code page.
  virtual Text Clipboard() = 0;
  virtual void SetClipboard(const Text& text) = 0;

  // Takes the window's pending events until the condition holds; false when it did not
  // within the time.
  virtual bool WaitUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds limit = std::chrono::seconds(20)) = 0;
  // Takes every pending event once.
  virtual void ProcessEvents() = 0;
};

// The driver of the window this test program is built with.
std::unique_ptr<WindowDriver> MakeWindowDriver();

}  // namespace vt
