// The Scintilla trial on the Win32 window (run it under Wine with scripts/windows/wine.sh):
// one Scintilla control, linked into the exe, configured like the visitor box; prints the
// table of scintilla_trial_steps.h. With the argument `memory`, only the box holding
// 1,000,000 records.
#include <windows.h>

#include <psapi.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "scintilla_trial_steps.h"

namespace {

using Clock = std::chrono::steady_clock;
// WM_APP is the first message number left for programs, so probes do not collide with system
// messages.
constexpr UINT kProbe = WM_APP;

class Win32TrialWindow : public TrialWindow {
 public:
  Win32TrialWindow() {
    // Registers the Scintilla window class, which the box's CreateWindowExW below needs.
    Scintilla_RegisterClasses(::GetModuleHandleW(nullptr));
    WNDCLASSW frameClass{};
    frameClass.lpfnWndProc = &FrameProcedure;
    frameClass.hInstance = ::GetModuleHandleW(nullptr);
    frameClass.lpszClassName = L"ScintillaTrialFrame";
    ::RegisterClassW(&frameClass);
    // this is passed as the creation parameter. It arrives in the CREATESTRUCTW of WM_NCCREATE,
    // where FrameProcedure stores it.
    frame_ = ::CreateWindowExW(0, L"ScintillaTrialFrame", L"trial", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 600,
                               nullptr, nullptr, frameClass.hInstance, this);
    // The visitor box's size in the window.
    box_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"Scintilla", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 5, 32, 150, 483,
                             frame_, nullptr, frameClass.hInstance, nullptr);
    // Send goes through Scintilla's direct function on the calling thread instead of the message
    // queue.
    direct_ = reinterpret_cast<SciFnDirect>(::SendMessageW(box_, SCI_GETDIRECTFUNCTION, 0, 0));
    directPointer_ = ::SendMessageW(box_, SCI_GETDIRECTPOINTER, 0, 0);
    // The send time is cut to 31 bits so it fits a positive LPARAM. FrameProcedure cuts the
    // difference the same way.
    poster_ = std::thread([this] {
      while (!stop_) {
        ::PostMessageW(frame_, kProbe, 0, static_cast<LPARAM>(Clock::now().time_since_epoch().count() & 0x7FFFFFFF));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  ~Win32TrialWindow() override {
    // The poster is stopped before the frame it posts to is destroyed.
    stop_ = true;
    poster_.join();
    ::DestroyWindow(frame_);
  }

  void SetTrial(ScintillaTrial* trial) { trial_ = trial; }
  std::intptr_t Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    return direct_(directPointer_, message, wParam, lParam);
  }
  // At most about a millisecond of messages: the box's idle wrapping comes as timer
  // messages that never run out while it lasts.
  void ProcessEvents() override {
    const auto start = Clock::now();
    MSG message;
    // Capped at 1 ms, since the idle-wrapping timer messages keep coming while wrapping lasts. The
    // wait after the loop then blocks up to 1 ms for new input.
    while (Clock::now() - start < std::chrono::milliseconds(1) && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  void PutOnClipboard(const std::u16string& text) override {
    // The size includes the terminating null: 3 characters take 8 bytes. After SetClipboardData,
    // the memory belongs to the clipboard.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    std::memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    ::GlobalUnlock(memory);
    ::OpenClipboard(frame_);
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
  }
  std::u16string ClipboardText() override {
    std::u16string text;
    ::OpenClipboard(frame_);
    if (HANDLE memory = ::GetClipboardData(CF_UNICODETEXT)) {
      // Copies up to the first null unit.
      text = static_cast<const char16_t*>(::GlobalLock(memory));
      ::GlobalUnlock(memory);
    }
    ::CloseClipboard();
    return text;
  }
  // The lParam of 1 is a repeat count of one. UpdateWindow paints any invalid part at once, so the
  // timing includes the paint.
  void TypeAndPaint(char16_t character) override {
    ::SendMessageW(box_, WM_CHAR, character, 1);
    ::UpdateWindow(box_);
  }
  void ResetProbe() override { worst_ = 0; }
  double WorstWaitMs() const override { return worst_; }
  double MemoryMiB() const override {
    PROCESS_MEMORY_COUNTERS counters{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
  }
  static double PeakMemoryMiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
  }

 private:
  static LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Probes or notifications that arrive before the pointer is stored see a null self and fall
    // through to DefWindowProc.
    if (message == WM_NCCREATE)
      ::SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<Win32TrialWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == kProbe) {
      const auto now = Clock::now().time_since_epoch().count() & 0x7FFFFFFF;
      // The same 31-bit mask makes a wrapped clock still give the right wait: sent 0x7FFFFFF0, now
      // 0x10, waited 0x20 ticks.
      const auto waited = (now - static_cast<long long>(lParam)) & 0x7FFFFFFF;
      // Ticks become milliseconds through the clock's period. With nanosecond ticks, 5,000,000
      // ticks give 5 ms.
      self->worst_ =
          std::max(self->worst_, static_cast<double>(waited) * 1e3 * Clock::period::num / Clock::period::den);
      return 0;
    }
    // Scintilla sends WM_NOTIFY to its parent, the frame. Until SetTrial runs, notifications go to
    // DefWindowProc.
    if (self && self->trial_ && message == WM_NOTIFY) {
      const auto* n = reinterpret_cast<const SCNotification*>(lParam);
      self->trial_->Notified(static_cast<int>(n->nmhdr.code), n->modificationType, n->position, n->length, n->text);
      return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
  }

  HWND frame_ = nullptr;
  HWND box_ = nullptr;
  SciFnDirect direct_ = nullptr;
  sptr_t directPointer_ = 0;
  ScintillaTrial* trial_ = nullptr;
  std::thread poster_;
  std::atomic<bool> stop_{false};
  double worst_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Win32TrialWindow window;
  ScintillaTrial trial(window);
  // Set before Configure, so the notifications Configure causes already reach the trial's copy.
  window.SetTrial(&trial);
  trial.Configure();
  if (argc > 1 && std::strcmp(argv[1], "memory") == 0) {
    trial.Memory(1'000'000);
    // The peak working set over the whole run.
    std::printf("peak of the process: %.0f MiB\n", Win32TrialWindow::PeakMemoryMiB());
  } else {
    trial.RunAll(550'000);
  }
  return 0;
}
