#pragma once
// The measured trial of a Scintilla control as the visitor box, written once over the few
// things a window must do (send a message, run its events, the clipboard, a key, a probe of
// how late posted events are taken), so both windows run the same steps and print the same
// table.

#include <ILoader.h>
#include <Scintilla.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "scintilla_box_bytes.h"
#include "scintilla_box_copy.h"
#include "support/visitor_text_generator.h"

class TrialWindow {
 public:
  virtual ~TrialWindow() = default;
  virtual std::intptr_t Send(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) = 0;
  // Takes the pending events, waiting a little for one when there are none.
  virtual void ProcessEvents() = 0;
  virtual void PutOnClipboard(const std::u16string& text) = 0;
  virtual std::u16string ClipboardText() = 0;
  // A character typed as the keyboard delivers it, and the box painted after it.
  virtual void TypeAndPaint(char16_t character) = 0;
  virtual void ResetProbe() = 0;
  virtual double WorstWaitMs() const = 0;
  virtual double MemoryMiB() const = 0;
};

class ScintillaTrial {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ScintillaTrial(TrialWindow& window)
      : window_(window),
        copy_([&window](unsigned m, std::uintptr_t w, std::intptr_t l) { return window.Send(m, w, l); }) {}

  // Like the visitor box: UTF-8, word wrap, no margins, no caret line, every line end and
  // paste kept as it is, Enter typing the program's CR LF.
  void Configure() {
    window_.Send(SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<std::intptr_t>("WenQuanYi Micro Hei"));
    window_.Send(SCI_STYLESETSIZE, STYLE_DEFAULT, 9);
    window_.Send(SCI_STYLECLEARALL);
    window_.Send(SCI_SETWRAPMODE, SC_WRAP_WORD);
    window_.Send(SCI_SETMARGINS, 0);
    window_.Send(SCI_SETCARETLINEVISIBLE, 0);
    window_.Send(SCI_SETPASTECONVERTENDINGS, 0);
    window_.Send(SCI_SETEOLMODE, SC_EOL_CRLF);
    window_.Send(SCI_SETCARETPERIOD, 0);  // no blinking, so the box is quiet once its work is done
    Set("configure", u"");
  }

  // For the window's notification handler.
  void Notified(int code, int modificationType, std::intptr_t position, std::intptr_t length, const char* text) {
    if (code == SCN_UPDATEUI || code == SCN_PAINTED) lastActivity_ = Clock::now();
    if (code == SCN_MODIFIED) copy_.Modified(modificationType, position, length, text);
  }

  void RunAll(std::size_t largeRecords) {
    std::printf("%-52s %9s %9s %10s %6s %s\n", "step", "call ms", "done ms", "worst wait", "MiB", "check");
    const std::u16string visitors = Visitors(100'000);
    const std::u16string large = Visitors(largeRecords);
    Set("set 100,000 records, a loader on a worker", visitors);
    Set("set " + Thousands(largeRecords) + " records, a loader on a worker", large);
    SciPaste("SCI_PASTE 100,000 records", visitors);
    SciPaste("SCI_PASTE " + Thousands(largeRecords) + " records", large);
    ProgramPaste("Ctrl+V by the program, 100,000 records", visitors);
    ProgramPaste("Ctrl+V by the program, " + Thousands(largeRecords) + " records", large);
    Append("SCI_APPENDTEXT 100,000 records at once", visitors, visitors.size());
    Append("SCI_APPENDTEXT 100,000 records in 256 KiB slices", visitors, kSlice);
    const std::u16string spaced = Joined(visitors, u"  ");
    const std::u16string unbroken = Joined(visitors, u"");
    KeystrokesInLongLine("keys in a line of 1M chars (spaces)", spaced);
    KeystrokesInLongLine("keys in a line of 1M chars (no break)", unbroken);
    window_.Send(SCI_SETWRAPMODE, SC_WRAP_NONE);
    KeystrokesInLongLine("keys in a line of 1M chars (spaces), no wrap", spaced);
    window_.Send(SCI_SETWRAPMODE, SC_WRAP_WORD);
    window_.Send(SCI_SETPOSITIONCACHE, 1 << 16);
    KeystrokesInLongLine("keys in a line of 1M chars (spaces), cache 65536", spaced);
    // Scintilla lays a long line out on several threads where the platform measures text
    // safely from them: DirectWrite on Win32, not Qt.
    window_.Send(SCI_SETTECHNOLOGY, SC_TECHNOLOGY_DIRECTWRITE);
    window_.Send(SCI_SETLAYOUTTHREADS, 2);
    const bool directWrite = window_.Send(SCI_GETTECHNOLOGY) == SC_TECHNOLOGY_DIRECTWRITE;
    KeystrokesInLongLine(directWrite ? "keys in a line of 1M chars (spaces), DirectWrite x2"
                                     : "keys in a line of 1M chars (spaces), 2 threads",
                         spaced);
    window_.Send(SCI_SETTECHNOLOGY, SC_TECHNOLOGY_DEFAULT);
    window_.Send(SCI_SETLAYOUTTHREADS, 1);
    RoundTrip();
  }

  void Memory(std::size_t records) {
    const double before = window_.MemoryMiB();
    Set("set " + Thousands(records) + " records", Visitors(records));
    const double grown = window_.MemoryMiB() - before;
    const double copyMiB = static_cast<double>(copy_.Text().size() * 2) / (1 << 20);
    std::printf("the box's share: %.0f MiB (the process grew %.0f MiB, the UTF-16 copy is %.0f MiB of it)\n",
                grown - copyMiB, grown, copyMiB);
  }

 private:
  static constexpr std::size_t kSlice = 256 * 1024;

  static std::u16string Visitors(std::size_t records) { return ToUtf16(GenerateVisitorText(records).text); }

  // A million characters of records on one line, and a few records after it.
  static std::u16string Joined(const std::u16string& visitors, std::u16string_view separator) {
    std::u16string line;
    for (std::size_t i = 0; i < visitors.size() && line.size() < 1'000'000; ++i) {
      if (visitors[i] == u'\r') continue;
      if (visitors[i] == u'\n')
        line += separator;
      else
        line += visitors[i];
    }
    return line + u"\r\n" + visitors.substr(0, 2000);
  }

  static std::string Thousands(std::size_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
  }

  // Runs `action` on the window's thread, then the events until the box has been quiet for
  // a while (its wrapping in idle time done): how long the action took, when the box was
  // last busy, and the longest wait of a posted event in all that time.
  struct Timing {
    double callMs = 0;
    double doneMs = 0;
    double worstWaitMs = 0;
  };
  Timing Run(const std::function<void()>& action) {
    for (int i = 0; i < 20; ++i) window_.ProcessEvents();
    window_.ResetProbe();
    const auto start = Clock::now();
    action();
    const auto called = Clock::now();
    lastActivity_ = called;
    while (Clock::now() - lastActivity_ < std::chrono::milliseconds(400)) window_.ProcessEvents();
    return {Ms(called - start), Ms(lastActivity_ - start), window_.WorstWaitMs()};
  }

  void Print(const std::string& step, const Timing& timing, const std::string& check) {
    std::printf("%-52s %9.1f %9.1f %10.1f %6.0f %s\n", step.c_str(), timing.callMs, timing.doneMs, timing.worstWaitMs,
                window_.MemoryMiB(), check.c_str());
    std::fflush(stdout);
  }

  std::string DocumentBytes() {
    std::string bytes(static_cast<std::size_t>(window_.Send(SCI_GETLENGTH)), '\0');
    window_.Send(SCI_GETTEXT, bytes.size() + 1, reinterpret_cast<std::intptr_t>(bytes.data()));
    return bytes;
  }

  std::string Check(const std::u16string& expected) {
    if (box_bytes::ToUtf16(DocumentBytes()) != expected) return "NOT EXACT";
    return copy_.Text() == expected ? "exact, copy current" : "exact, COPY STALE";
  }

  // Runs `work` on a worker while the window takes its events.
  void OnWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
    });
    while (!done) window_.ProcessEvents();
    worker.join();
  }

  // A whole new text: encoded and loaded into a new document on a worker (Scintilla's
  // loader); the window's thread only swaps the documents.
  void SetFromWorker(std::u16string text) {
    auto* loader = reinterpret_cast<Scintilla::ILoader*>(
        window_.Send(SCI_CREATELOADER, text.size(), SC_DOCUMENTOPTION_STYLES_NONE));
    std::intptr_t document = 0;
    ScintillaBoxCopy::Checkpoints checkpoints;
    OnWorker([&] {
      const std::string bytes = box_bytes::FromUtf16(text);
      loader->AddData(bytes.data(), static_cast<Sci_Position>(bytes.size()));
      document = reinterpret_cast<std::intptr_t>(loader->ConvertToDocument());
      checkpoints = ScintillaBoxCopy::CheckpointsOf(bytes);
    });
    const auto swap = Clock::now();
    copy_.ReplaceDocument(document, std::move(text), std::move(checkpoints));
    swapMs_ = Ms(Clock::now() - swap);
  }

  // A long text into the document a slice at a time, each ending before a character's first
  // byte, with the events taken between slices; one undo step.
  void InsertInSlices(std::intptr_t position, const std::string& bytes, std::size_t slice) {
    window_.Send(SCI_BEGINUNDOACTION);
    for (std::size_t offset = 0; offset < bytes.size();) {
      std::size_t length = std::min(slice, bytes.size() - offset);
      while (offset + length < bytes.size() && (static_cast<unsigned char>(bytes[offset + length]) & 0xC0) == 0x80)
        ++length;
      window_.Send(SCI_SETTARGETRANGE, position + offset, position + offset);
      window_.Send(SCI_REPLACETARGET, length, reinterpret_cast<std::intptr_t>(bytes.data() + offset));
      offset += length;
      window_.ProcessEvents();
    }
    window_.Send(SCI_ENDUNDOACTION);
  }

  void Set(const std::string& step, std::u16string text) {
    const std::u16string expected = text;
    const Timing timing = Run([&] { SetFromWorker(std::move(text)); });
    Print(step, timing,
          Check(expected) + "; the swap took the window " + std::to_string(static_cast<int>(swapMs_)) + " ms");
  }

  // Scintilla's own paste: the clipboard's text converted and inserted in one call.
  void SciPaste(const std::string& step, const std::u16string& text) {
    SetFromWorker(u"");
    window_.PutOnClipboard(text);
    const Timing timing = Run([&] { window_.Send(SCI_PASTE); });
    Print(step, timing, Check(text));
  }

  // The program's paste: the clipboard's text encoded on a worker, then put in place of the
  // selection in slices. (A new document made by a loader would be cheaper still, but the
  // box's first wrap after it sets up every line's height at once: about 50 ns a line, so
  // 0.1 s for 2 million lines.)
  void ProgramPaste(const std::string& step, const std::u16string& text) {
    SetFromWorker(u"");
    window_.PutOnClipboard(text);
    double clipboardMs = 0;
    const Timing timing = Run([&] {
      const auto start = Clock::now();
      const std::u16string pasted = window_.ClipboardText();
      clipboardMs = Ms(Clock::now() - start);
      std::string bytes;
      OnWorker([&] { bytes = box_bytes::FromUtf16(pasted); });
      window_.Send(SCI_REPLACESEL, 0, reinterpret_cast<std::intptr_t>(""));
      InsertInSlices(window_.Send(SCI_GETCURRENTPOS), bytes, kSlice);
    });
    Print(step, timing,
          Check(text) + "; reading the clipboard took the window " + std::to_string(static_cast<int>(clipboardMs)) +
              " ms");
  }

  void Append(const std::string& step, const std::u16string& text, std::size_t slice) {
    SetFromWorker(text);
    const std::string bytes = box_bytes::FromUtf16(text);
    const Timing timing = Run([&] { InsertInSlices(window_.Send(SCI_GETLENGTH), bytes, slice); });
    Print(step, timing, Check(text + text));
  }

  // Five characters typed in the middle of the long line, each timed until painted.
  void KeystrokesInLongLine(const std::string& step, const std::u16string& text) {
    const std::u16string keys = u"x访y客z";
    const Timing shown = Run([&] { SetFromWorker(text); });
    const auto middle = window_.Send(SCI_POSITIONRELATIVE, 0, static_cast<std::intptr_t>(text.find(u'\r') / 2));
    window_.Send(SCI_GOTOPOS, middle);
    Timing worst;
    for (char16_t key : keys) {
      const Timing timing = Run([&] { window_.TypeAndPaint(key); });
      worst.callMs = std::max(worst.callMs, timing.callMs);
      worst.doneMs = std::max(worst.doneMs, timing.doneMs);
      worst.worstWaitMs = std::max(worst.worstWaitMs, timing.worstWaitMs);
    }
    std::u16string expected = text;
    expected.insert(static_cast<std::size_t>(window_.Send(SCI_COUNTCODEUNITS, 0, middle)), keys);
    Print(step + " (set, shown)", shown, "");
    Print(step + " (worst of 5)", worst, Check(expected));
  }

  // Line ends of every kind, U+2028, no-break and full-width spaces, a character outside the
  // BMP and stand-ins for invalid bytes: set and read back, pasted and read back.
  void RoundTrip() {
    const std::u16string sample = u"a\r\nb\rc\nd\u2028e\u00A0f\u3000g\U0001F600h\xDC80\xDCFF\xDCE4i\r\r\n\n";
    SetFromWorker(sample);
    const std::string bytes = DocumentBytes();
    const bool setExact = bytes == box_bytes::FromUtf16(sample) && box_bytes::ToUtf16(bytes) == sample;
    std::printf("%-52s %s\n", "set and read back (line ends, U+2028, NBSP, stand-ins)",
                setExact ? "exact" : "NOT EXACT");
    const std::u16string pasteable = sample.substr(0, sample.find(u'\xDC80')) + u"i\r\r\n\n";
    for (const auto& [name, text] :
         {std::pair{"SCI_PASTE, no stand-ins", pasteable}, std::pair{"SCI_PASTE with stand-ins", sample}}) {
      SetFromWorker(u"");
      window_.PutOnClipboard(text);
      window_.Send(SCI_PASTE);
      std::printf("%-52s %s\n", name, Check(text).c_str());
    }
    SetFromWorker(u"");
    window_.PutOnClipboard(sample);
    SetFromWorker(window_.ClipboardText());
    std::printf("%-52s %s\n", "Ctrl+V by the program with stand-ins", Check(sample).c_str());
  }

  static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

  TrialWindow& window_;
  ScintillaBoxCopy copy_;
  Clock::time_point lastActivity_ = Clock::now();
  double swapMs_ = 0;  // the window's thread's part of the last document swap
};
