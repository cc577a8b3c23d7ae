#pragma once
// The visitor box (编辑框5) on either window: a Scintilla control, whose messages are the same
// on every system, so what the box does is written here once. A window creates the control,
// passes its notifications and the user's input on, and gives the few things below.
//
// The box holds any text exactly (any line ends, U+2028, no-break spaces, stand-ins for bytes
// that are no character) and keeps a UTF-16 copy of it current, which a fetch matches. Long
// texts the program adds and long pastes go in a piece at a time between the window's events,
// so the window keeps answering; the user's input that comes meanwhile waits until they are
// in, so nothing is lost or put out of order.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report_cells.h"
#include "shell/box_copy.h"
#include "text/text.h"

namespace Scintilla {
class ILoader;
}

namespace vt {

class ScintillaControl {
 public:
  virtual ~ScintillaControl() = default;
  virtual std::intptr_t Send(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) = 0;
  // Asks for the box's Step once the window has taken the user's input and painted.
  virtual void ScheduleStep() = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::u16string ClipboardText() = 0;
  virtual void SetClipboardText(std::u16string_view text) = 0;
  // A message box titled "信息：" over the window.
  virtual void Tell(const vt::Text& text) = 0;
};

enum class BoxCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

struct BoxMenuItem {
  BoxCommand command;
  Text label;
  bool enabled;
};

// The box's font as the window's other controls have it.
struct BoxFont {
  std::string face;  // UTF-8
  double points = 9;
};

class VisitorBox {
 public:
  VisitorBox(ScintillaControl& control, const BoxFont& font);

  // The program's text: loaded into a new document by Scintilla's loader off the window's
  // thread, then taken by the box, which keeps the only reference to it. A loader or a
  // document that could not be had (memory ran out) is none / false.
  Scintilla::ILoader* CreateLoader(std::size_t bytes);
  bool TakeDocument(void* document, std::u16string text, BoxCopy::Checkpoints checkpoints);

  // At the end, with the caret moved there and shown.
  void Append(std::u16string text);
  // The clipboard's text in place of the selection, every line ended by CR LF.
  void Paste();
  void Copy();
  void Cut();
  // The context menu and its commands.
  std::vector<BoxMenuItem> MenuItems();
  void Run(BoxCommand command);

  // Called before the user's input reaches the box (keys, input methods, the mouse, a drop):
  // what is still going in is put in first.
  void FinishInsertions();
  bool IsInserting() const { return !insertions_.empty(); }
  // The next pieces of what is going in, for about a frame.
  void Step();

  // Scintilla's modification notification.
  void Modified(int modificationType, std::intptr_t position, std::intptr_t length, const char* text);

  // Tells the user that a text of that many bytes could not be held: a paste, or an append.
  void TellNotHeld(std::size_t bytes, bool pasted);

  // The whole text, with all that is still going in.
  SharedUnicode Text();

 private:
  struct Insertion {
    std::u16string text;
    bool pasted = false;  // a paste's line ends become CR LF
    bool atEnd = false;   // an append: it goes where the text ends when its turn comes
    std::intptr_t position = 0;
    bool begun = false;    // its undo step is open
    bool changed = false;  // its undo step holds a change: a replaced selection, a piece
    std::size_t done = 0;
  };
  void Configure(const BoxFont& font);
  void Insert(Insertion insertion);
  void InsertPiece();
  // Takes the room of the copy and of the document for a piece before it goes in, each with
  // room to grow: false when memory runs out.
  bool TakeRoom(std::size_t units, std::size_t bytes);
  // What went in of the first insertion taken out again, after memory ran out midway.
  void AbandonInsertion();
  // Scintilla's status after a failed allocation, cleared once read.
  bool OutOfMemory();
  std::intptr_t Send(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
    return control_.Send(message, wParam, lParam);
  }
  std::u16string SelectedText();

  ScintillaControl& control_;
  BoxCopy copy_;
  std::deque<Insertion> insertions_;
  std::size_t documentRoom_ = 0;  // the bytes the document was last given room for
};

// The box's operations from any thread, through the window's handover: nothing happens once
// the window is gone.
class WindowHandover;
SharedUnicode VisitorBoxText(WindowHandover& thread, VisitorBox& box);
// Returns once the box holds the text; false, the box keeping what it had, when the text
// cannot be held in memory.
bool SetVisitorBoxText(WindowHandover& thread, VisitorBox& box, std::u16string text);
void AppendVisitorBoxText(WindowHandover& thread, VisitorBox& box, const Text& text);

}  // namespace vt
