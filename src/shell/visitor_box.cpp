#include "shell/visitor_box.h"

#include <ILoader.h>
#include <Scintilla.h>

#include <algorithm>
#include <utility>

#include "platform/time_slice.h"
#include "shell/box_bytes.h"
#include "shell/window_handover.h"
#include "text/codepage.h"
#include "text/size_text.h"
#include "text/stand_ins.h"

namespace vt {

namespace {

// A piece of a long insertion: well under a frame even where Scintilla wraps what comes in.
constexpr std::size_t kPieceUnits = 128 * 1024;
constexpr std::uintptr_t kLayoutCacheEntries = 64 * 1024;
// The share of a frame given to pieces before the window takes its events again.
constexpr auto kInsertionSlice = std::chrono::milliseconds(10);

template <class Pointer>
std::intptr_t Address(Pointer* pointer) {
  return reinterpret_cast<std::intptr_t>(pointer);
}

// Keys of an ordinary edit box; Scintilla's others (line duplication, case changes, zoom...)
// are not the box's, Tab and Esc belong to the window, and the clipboard's keys to the program.
struct KeyBinding {
  int key;
  int modifiers;
  unsigned command;
};
constexpr int kNone = 0, kShift = SCMOD_SHIFT, kCtrl = SCMOD_CTRL, kAlt = SCMOD_ALT;
constexpr KeyBinding kKeys[] = {
    {SCK_DOWN, kNone, SCI_LINEDOWN},
    {SCK_DOWN, kShift, SCI_LINEDOWNEXTEND},
    {SCK_UP, kNone, SCI_LINEUP},
    {SCK_UP, kShift, SCI_LINEUPEXTEND},
    {SCK_LEFT, kNone, SCI_CHARLEFT},
    {SCK_LEFT, kShift, SCI_CHARLEFTEXTEND},
    {SCK_LEFT, kCtrl, SCI_WORDLEFT},
    {SCK_LEFT, kCtrl | kShift, SCI_WORDLEFTEXTEND},
    {SCK_RIGHT, kNone, SCI_CHARRIGHT},
    {SCK_RIGHT, kShift, SCI_CHARRIGHTEXTEND},
    {SCK_RIGHT, kCtrl, SCI_WORDRIGHT},
    {SCK_RIGHT, kCtrl | kShift, SCI_WORDRIGHTEXTEND},
    {SCK_HOME, kNone, SCI_HOMEDISPLAY},
    {SCK_HOME, kShift, SCI_HOMEDISPLAYEXTEND},
    {SCK_HOME, kCtrl, SCI_DOCUMENTSTART},
    {SCK_HOME, kCtrl | kShift, SCI_DOCUMENTSTARTEXTEND},
    {SCK_END, kNone, SCI_LINEENDDISPLAY},
    {SCK_END, kShift, SCI_LINEENDDISPLAYEXTEND},
    {SCK_END, kCtrl, SCI_DOCUMENTEND},
    {SCK_END, kCtrl | kShift, SCI_DOCUMENTENDEXTEND},
    {SCK_PRIOR, kNone, SCI_PAGEUP},
    {SCK_PRIOR, kShift, SCI_PAGEUPEXTEND},
    {SCK_NEXT, kNone, SCI_PAGEDOWN},
    {SCK_NEXT, kShift, SCI_PAGEDOWNEXTEND},
    {SCK_DELETE, kNone, SCI_CLEAR},
    {SCK_DELETE, kCtrl, SCI_DELWORDRIGHT},
    {SCK_BACK, kNone, SCI_DELETEBACK},
    {SCK_BACK, kShift, SCI_DELETEBACK},
    {SCK_BACK, kCtrl, SCI_DELWORDLEFT},
    {SCK_BACK, kAlt, SCI_UNDO},
    {'Z', kCtrl, SCI_UNDO},
    {'Y', kCtrl, SCI_REDO},
    {'Z', kCtrl | kShift, SCI_REDO},
    {'A', kCtrl, SCI_SELECTALL},
    {SCK_RETURN, kNone, SCI_NEWLINE},
    {SCK_RETURN, kShift, SCI_NEWLINE},
};

// Where a piece of the text from `from` may end: not inside a surrogate pair, nor between
// the CR and LF of a line end, so each piece reads alone as it does within the whole.
std::size_t PieceEnd(std::u16string_view text, std::size_t from) {
  std::size_t end = std::min(text.size(), from + kPieceUnits);
  if (end < text.size()) {
    const char16_t last = text[end - 1];
    if ((last >= 0xD800 && last < 0xDC00) || last == u'\r') ++end;
  }
  return end;
}

// A pasted text as the box takes it: CR LF, a lone CR and a lone LF each end a line by CR LF,
// and the characters the visitor file cannot bring back have their stand-ins.
std::u16string PastedLines(std::u16string_view text) {
  std::u16string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      lines += StorableCharacter(text[i]);
      continue;
    }
    lines += u"\r\n";
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  return lines;
}

std::u16string Storable(std::u16string_view text) {
  std::u16string storable(text);
  ReplaceUnstorableCharacters(storable);
  return storable;
}

}  // namespace

VisitorBox::VisitorBox(ScintillaControl& control, const BoxFont& font)
    : control_(control), copy_([&control](std::intptr_t from, std::intptr_t to) -> std::string_view {
        to = std::min(to, control.Send(SCI_GETLENGTH));
        if (to <= from) return {};
        const auto* bytes = reinterpret_cast<const char*>(
            control.Send(SCI_GETRANGEPOINTER, static_cast<std::uintptr_t>(from), to - from));
        return {bytes, static_cast<std::size_t>(to - from)};
      }) {
  Configure(font);
}

void VisitorBox::Configure(const BoxFont& font) {
  Send(SCI_SETCODEPAGE, SC_CP_UTF8);
  Send(SCI_STYLESETFONT, STYLE_DEFAULT, Address(font.face.c_str()));
  Send(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, static_cast<std::intptr_t>(font.points * SC_FONT_SIZE_MULTIPLIER));
  Send(SCI_STYLECLEARALL);
  Send(SCI_SETMARGINS, 0);
  Send(SCI_SETCARETLINEVISIBLE, 0);
  Send(SCI_SETWRAPMODE, SC_WRAP_WORD);
  // Room in the layout cache for the pieces of a line of a megabyte: a key typed in it then
  // measures the piece that changed, not the whole line.
  Send(SCI_SETPOSITIONCACHE, kLayoutCacheEntries);
  Send(SCI_SETHSCROLLBAR, 0);
  Send(SCI_SETVSCROLLBAR, 1);
  Send(SCI_USEPOPUP, SC_POPUP_NEVER);
  Send(SCI_SETCOMMANDEVENTS, 0);
  Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_MOD_BEFOREDELETE);
  // A drop's line ends become CR LF, as a paste's do; Enter types CR LF.
  Send(SCI_SETPASTECONVERTENDINGS, 1);
  Send(SCI_SETEOLMODE, SC_EOL_CRLF);
  Send(SCI_CLEARALLCMDKEYS);
  for (const KeyBinding& binding : kKeys)
    Send(SCI_ASSIGNCMDKEY, static_cast<std::uintptr_t>(binding.key + (binding.modifiers << 16)), binding.command);
}

Scintilla::ILoader* VisitorBox::CreateLoader(std::size_t bytes) {
  return reinterpret_cast<Scintilla::ILoader*>(
      Send(SCI_CREATELOADER, bytes, SC_DOCUMENTOPTION_STYLES_NONE | SC_DOCUMENTOPTION_TEXT_LARGE));
}

bool VisitorBox::TakeDocument(void* document, std::u16string text, BoxCopy::Checkpoints checkpoints) {
  // The program's text replaces whatever was still going in.
  if (IsInserting() && insertions_.front().begun) Send(SCI_ENDUNDOACTION);
  insertions_.clear();
  Send(SCI_SETDOCPOINTER, 0, Address(document));
  Send(SCI_RELEASEDOCUMENT, 0, Address(document));
  documentRoom_ = 0;
  const bool taken = !OutOfMemory();
  // A document whose lines the view could not set up goes again, for an empty one.
  if (!taken) Send(SCI_SETDOCPOINTER, 0, 0);
  // The code page, line ends and undo belong to the document; a loader's collects no undo.
  Send(SCI_SETUNDOCOLLECTION, 1);
  Send(SCI_SETCODEPAGE, SC_CP_UTF8);
  Send(SCI_SETEOLMODE, SC_EOL_CRLF);
  Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT | SC_MOD_BEFOREDELETE);
  if (taken)
    copy_.Replace(std::move(text), std::move(checkpoints));
  else
    copy_.Replace({}, {{0, 0}});
  return taken;
}

bool VisitorBox::OutOfMemory() {
  // Scintilla takes a failed allocation in any message as its status, which stays until cleared.
  if (Send(SCI_GETSTATUS) != SC_STATUS_BADALLOC) return false;
  Send(SCI_SETSTATUS, SC_STATUS_OK);
  return true;
}

void VisitorBox::Append(std::u16string text) { Insert({.text = std::move(text), .atEnd = true}); }

void VisitorBox::Paste() {
  FinishInsertions();
  Insertion paste{.text = {}, .pasted = true};
  try {
    paste.text = control_.ClipboardText();
  } catch (const std::bad_alloc&) {
    return TellNotHeld(0, true);
  }
  if (paste.text.empty()) return;
  // One undo step takes back the paste and the selection it replaced.
  paste.changed = Send(SCI_GETSELECTIONEMPTY) == 0;
  Send(SCI_BEGINUNDOACTION);
  Send(SCI_REPLACESEL, 0, Address(""));
  paste.position = Send(SCI_GETCURRENTPOS);
  paste.begun = true;
  Insert(std::move(paste));
}

bool VisitorBox::TakeRoom(std::size_t units, std::size_t bytes) {
  try {
    copy_.Reserve(units);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::size_t needed = static_cast<std::size_t>(Send(SCI_GETLENGTH)) + bytes;
  if (needed <= documentRoom_) return true;
  // With room to spare, as the copy has: the next pieces then find room, instead of the whole
  // document being moved to a block of its exact size at each.
  documentRoom_ = WithRoomToGrow(needed);
  Send(SCI_ALLOCATE, documentRoom_);
  return !OutOfMemory();
}

void VisitorBox::AbandonInsertion() {
  Insertion abandoned = std::move(insertions_.front());
  insertions_.pop_front();
  // Its undo step holds what went in of it (and the selection a paste replaced): taken back.
  // An empty step is none, and an undo would take back the user's edit before it.
  Send(SCI_ENDUNDOACTION);
  if (abandoned.changed) Send(SCI_UNDO);
  OutOfMemory();
  TellNotHeld(abandoned.text.size() * 2, abandoned.pasted);
}

void VisitorBox::TellNotHeld(std::size_t bytes, bool pasted) {
  const vt::Text size = bytes == 0 ? vt::Text() : Concat(FromUtf8("（"), MegabytesText(bytes), FromUtf8("）"));
  control_.Tell(
      pasted ? Concat(FromUtf8("要粘贴的文字太大"), size, FromUtf8("，内存放不下，没有粘贴。框里原有的文字都还在。"))
             : Concat(FromUtf8("剪贴板里的文字太大"), size,
                      FromUtf8("，内存放不下，没有加进框里。框里原有的文字都还在。")));
}

void VisitorBox::Insert(Insertion insertion) {
  const bool first = insertions_.empty();
  insertions_.push_back(std::move(insertion));
  if (!first) return;
  // What fits in a piece goes in at once.
  InsertPiece();
  if (IsInserting()) control_.ScheduleStep();
}

void VisitorBox::InsertPiece() {
  Insertion& insertion = insertions_.front();
  if (!insertion.begun) {
    insertion.begun = true;
    if (insertion.atEnd) {
      insertion.position = Send(SCI_GETLENGTH);
      Send(SCI_GOTOPOS, static_cast<std::uintptr_t>(insertion.position));
    }
    Send(SCI_BEGINUNDOACTION);
  }
  const std::u16string_view text = insertion.text;
  const std::size_t end = PieceEnd(text, insertion.done);
  const std::u16string_view piece = text.substr(insertion.done, end - insertion.done);
  const std::u16string lines = insertion.pasted ? PastedLines(piece) : Storable(piece);
  const std::string bytes = BoxBytes(lines);
  if (!TakeRoom(lines.size(), bytes.size())) return AbandonInsertion();
  Send(SCI_SETTARGETRANGE, static_cast<std::uintptr_t>(insertion.position), insertion.position);
  Send(SCI_REPLACETARGET, bytes.size(), Address(bytes.data()));
  if (OutOfMemory()) return AbandonInsertion();
  insertion.changed = true;
  insertion.position += static_cast<std::intptr_t>(bytes.size());
  insertion.done = end;
  if (insertion.done < text.size()) return;
  Send(SCI_ENDUNDOACTION);
  Send(SCI_GOTOPOS, static_cast<std::uintptr_t>(insertion.position));
  insertions_.pop_front();
}

void VisitorBox::Step() {
  const TimeSlice slice(kInsertionSlice);
  while (IsInserting() && !slice.Over()) InsertPiece();
  if (IsInserting()) control_.ScheduleStep();
}

void VisitorBox::FinishInsertions() {
  while (IsInserting()) InsertPiece();
}

void VisitorBox::Modified(int modificationType, std::intptr_t position, std::intptr_t length, const char* text) {
  if (modificationType & SC_MOD_BEFOREDELETE) copy_.BeforeDelete(position, length);
  if (modificationType & SC_MOD_DELETETEXT) copy_.Deleted(position, length);
  if ((modificationType & SC_MOD_INSERTTEXT) && text)
    copy_.Inserted(position, {text, static_cast<std::size_t>(length)});
}

SharedUnicode VisitorBox::Text() {
  if (!IsInserting()) return copy_.Text();
  // The text as it will be once all is in, without waiting for it: a fetch or the close's
  // save takes it at once while the box goes on filling (the user's input, which would edit
  // it, puts the rest in first).
  auto text = std::make_shared<std::u16string>(*copy_.Text());
  for (const Insertion& insertion : insertions_) {
    const std::u16string_view rest = std::u16string_view(insertion.text).substr(insertion.done);
    const std::u16string piece = insertion.pasted ? PastedLines(rest) : Storable(rest);
    const auto at = insertion.begun ? copy_.Offset(insertion.position) : std::optional<std::size_t>();
    text->insert(at && !insertion.atEnd ? std::min(*at, text->size()) : text->size(), piece);
  }
  return text;
}

std::u16string VisitorBox::SelectedText() {
  FinishInsertions();
  // A selection's ends inside a character the copy holds as one take in all of it.
  std::intptr_t start = Send(SCI_GETSELECTIONSTART), end = Send(SCI_GETSELECTIONEND);
  while (start > 0 && !copy_.Offset(start)) --start;
  while (end < Send(SCI_GETLENGTH) && !copy_.Offset(end)) ++end;
  const std::size_t from = copy_.Offset(start).value_or(0), to = copy_.Offset(end).value_or(from);
  return copy_.Text()->substr(from, to - from);
}

void VisitorBox::Copy() {
  // The copy's own text: Scintilla's would make the stand-ins of bytes '?' or U+FFFD.
  if (Send(SCI_GETSELECTIONEMPTY)) return;
  control_.SetClipboardText(SelectedText());
}

void VisitorBox::Cut() {
  if (Send(SCI_GETSELECTIONEMPTY)) return;
  Copy();
  Send(SCI_REPLACESEL, 0, Address(""));
}

std::vector<BoxMenuItem> VisitorBox::MenuItems() {
  FinishInsertions();
  const bool selected = Send(SCI_GETSELECTIONEMPTY) == 0;
  return {
      {BoxCommand::Undo, FromUtf8("撤销"), Send(SCI_CANUNDO) != 0},
      {BoxCommand::Cut, FromUtf8("剪切"), selected},
      {BoxCommand::Copy, FromUtf8("复制"), selected},
      {BoxCommand::Paste, FromUtf8("粘贴"), Send(SCI_CANPASTE) != 0},
      {BoxCommand::Delete, FromUtf8("删除"), selected},
      {BoxCommand::SelectAll, FromUtf8("全选"), Send(SCI_GETLENGTH) > 0},
  };
}

void VisitorBox::Run(BoxCommand command) {
  FinishInsertions();
  switch (command) {
    case BoxCommand::Undo:
      Send(SCI_UNDO);
      break;
    case BoxCommand::Cut:
      Cut();
      break;
    case BoxCommand::Copy:
      Copy();
      break;
    case BoxCommand::Paste:
      Paste();
      break;
    case BoxCommand::Delete:
      Send(SCI_CLEAR);
      break;
    case BoxCommand::SelectAll:
      Send(SCI_SELECTALL);
      break;
  }
}

SharedUnicode VisitorBoxText(WindowHandover& thread, VisitorBox& box) {
  return RunForResult(thread, [&] { return box.Text(); });
}

bool SetVisitorBoxText(WindowHandover& thread, VisitorBox& box, std::u16string text) {
  ReplaceUnstorableCharacters(text);
  const std::size_t documentBytes = BoxByteCount(text);  // counted here, off the window's thread
  Scintilla::ILoader* loader = nullptr;
  if (!thread.Run([&] { loader = box.CreateLoader(documentBytes); })) return true;
  if (!loader) return false;
  // The long part, on the calling thread: the document is built apart from the one shown, a
  // slice at a time, so that the text's bytes are never held whole beside it.
  BoxCopy::Checkpoints checkpoints{{0, 0}};
  std::intptr_t position = 0;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = PieceEnd(text, from);
    const std::string bytes = BoxBytes(std::u16string_view(text).substr(from, end - from));
    BoxCopy::AddCheckpoints(checkpoints, bytes, {position, from});
    if (loader->AddData(bytes.data(), static_cast<Sci_Position>(bytes.size())) != SC_STATUS_OK) {
      loader->Release();
      return false;
    }
    position += static_cast<std::intptr_t>(bytes.size());
    from = end;
  }
  void* document = loader->ConvertToDocument();
  // Once the window is gone its box is too, and the document goes with the process.
  bool taken = true;
  thread.Run([&] { taken = box.TakeDocument(document, std::move(text), std::move(checkpoints)); });
  return taken;
}

void AppendVisitorBoxText(WindowHandover& thread, VisitorBox& box, const Text& text) {
  std::u16string unicode;
  try {
    unicode = ToUtf16(text);
  } catch (const std::bad_alloc&) {
    thread.Run([&] { box.TellNotHeld(text.size(), false); });
    return;
  }
  thread.Run([&] { box.Append(std::move(unicode)); });
}

}  // namespace vt
