// Speed of the user's long operations on the Win32 window under Wine: a manual fetch of
// 100,000 records beside the bare pipeline over the same text, and a count of 1,000,000
// records; with the argument stored-list, a start with 3,000,000 records stored. Google Benchmark has no Windows build
// here, so this program times the runs itself and prints a table. Needs tls_server_host (scripts/windows/bench.sh
// starts one).
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>

#include <Scintilla.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "bare_pipeline.h"
#include "platform/worker.h"
#include "store/store_files.h"
#include "support/tls_server.h"
#include "win32/application.h"
#include "win32/clipboard_text.h"
#include "win32/message_loop.h"
#include "win32/win32_text.h"

namespace vt {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// How late the window's thread takes an event posted to it every 5 ms, at worst.
class ResponsivenessProbe {
 public:
  ResponsivenessProbe() {
    window_ = ::CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ::SetWindowSubclass(window_, &Taken, 0, reinterpret_cast<DWORD_PTR>(this));
    poster_ = std::thread([this] {
      while (!stop_) {
        const auto sent = Clock::now().time_since_epoch().count();
        ::PostMessageW(window_, WM_APP, 0, static_cast<LPARAM>(sent & 0x7FFFFFFF));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  ~ResponsivenessProbe() {
    stop_ = true;
    poster_.join();
    ::DestroyWindow(window_);
  }
  double WorstMs() const { return worst_; }

 private:
  static LRESULT CALLBACK Taken(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    if (message != WM_APP) return ::DefSubclassProc(window, message, wParam, lParam);
    auto& probe = *reinterpret_cast<ResponsivenessProbe*>(self);
    const auto now = Clock::now().time_since_epoch().count() & 0x7FFFFFFF;
    const auto waited = (now - static_cast<long long>(lParam)) & 0x7FFFFFFF;
    probe.worst_ = std::max(probe.worst_, static_cast<double>(waited) * 1e3 * Clock::period::num / Clock::period::den);
    return 0;
  }
  HWND window_;
  std::thread poster_;
  std::atomic<bool> stop_{false};
  double worst_ = 0;
};

double PeakMemoryMiB() {
  PROCESS_MEMORY_COUNTERS counters{};
  ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

class BenchWindow {
 public:
  // layDown: what the run directory holds before the program starts.
  explicit BenchWindow(const std::function<void(const std::filesystem::path&)>& layDown = {})
      : server_(HttpResponse("200 OK", FromUtf8("版本【V20191028】"))) {
    ApplicationSettings settings;
    settings.runDirectory = runDirectory_;
    std::filesystem::remove_all(settings.runDirectory);
    std::filesystem::create_directories(settings.runDirectory);
    if (layDown) layDown(settings.runDirectory);
    settings.versionFile.url = server_.Url(kVersionPath);
    application_ = std::make_unique<Application>(settings, record_);
    application_->Load();
    WaitForWorkers();
  }
  ControlOperations& Controls() { return application_->Controls(); }
  void Click(ControlName button) { ::SendMessageW(application_->Window().Control(button), BM_CLICK, 0, 0); }
  // Looks right after each turn of the window's events.
  void WaitForWorkers(const std::function<void()>& look = [] {}) {
    while (RunningWorkerCount() > 0) Pump(look);
    Pump(look);
  }
  void WaitUntilTheBoxIsFilled() {
    while (application_->Window().VisitorBox()->Box().IsInserting()) Pump();
  }
  HWND Handle() { return application_->Window().Handle(); }
  HWND Box() { return application_->Window().Control(control::编辑框5); }
  void Close() { ::SendMessageW(application_->Window().Handle(), WM_CLOSE, 0, 0); }
  const std::filesystem::path& RunDirectory() const { return runDirectory_; }
  // Ctrl+V as the keyboard delivers it.
  void PasteIntoTheBox() {
    ::SetFocus(Box());
    SetControlKey(true);
    ::SendMessageW(Box(), WM_KEYDOWN, 'V', 1);
    ::SendMessageW(Box(), WM_CHAR, 0x16, 1);
    SetControlKey(false);
  }
  // Takes the window's events for a while, as a user reading the screen lets it.
  void Idle(std::chrono::milliseconds time) {
    const auto end = Clock::now() + time;
    while (Clock::now() < end) Pump();
  }

 private:
  static void SetControlKey(bool down) {
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = down ? 0x80 : 0;
    ::SetKeyboardState(state);
  }
  void Pump(const std::function<void()>& look = [] {}) {
    ProcessPendingWindowEvents(application_->Window());
    look();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  std::filesystem::path runDirectory_ = std::filesystem::temp_directory_path() / "visitor-tally-bench";
  TlsServer server_;
  HitTestRecord record_{};
  std::unique_ptr<Application> application_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Fetch {
  double ms;
  double worstWaitMs;
};

// From the click until the window's thread has taken the last rows and label. Not until the
// bench sees the worker gone: under Wine its waits for events end 3 ms apart.
Fetch FetchOnce(BenchWindow& window) {
  ResponsivenessProbe probe;
  ControlOperations& controls = window.Controls();
  const auto started = Clock::now();
  auto lastRowsAt = started;
  int rows = controls.RowCount(control::超级列表框1);
  window.Click(control::按钮1);
  window.WaitForWorkers([&] {
    if (const int now = controls.RowCount(control::超级列表框1); now != rows) {
      rows = now;
      lastRowsAt = Clock::now();
    }
  });
  return {std::chrono::duration<double, std::milli>(lastRowsAt - started).count(), probe.WorstMs()};
}

void ManualFetch(BenchWindow& window, std::size_t records) {
  const VisitorText visitors = GenerateVisitorText(records);
  const std::u16string subject = ToUtf16(visitors.text);
  std::size_t bare = 0;
  const auto bareMs = [&] {
    const auto started = Clock::now();
    bare = RunBarePipeline(visitors, subject);
    return MillisecondsSince(started);
  };
  const auto started = Clock::now();
  for (int i = 0; i < 3; ++i) RunBarePipelineFromBytes(visitors);
  const double decodingMs = MillisecondsSince(started) / 3;

  ControlOperations& controls = window.Controls();
  controls.SetEditText(control::宝贝标题1, visitors.lineStart);
  controls.SetEditText(control::宝贝标题, visitors.itemTitle);
  controls.SetEditText(control::编辑框5, visitors.text);
  window.WaitUntilTheBoxIsFilled();
  const auto report = [&](const char* when, const std::vector<Fetch>& fetches, const std::vector<double>& bares) {
    std::vector<double> times;
    std::vector<double> ratios;
    double worstWait = 0;
    for (std::size_t i = 0; i < fetches.size(); ++i) {
      times.push_back(fetches[i].ms);
      ratios.push_back(fetches[i].ms / bares[i]);
      worstWait = std::max(worstWait, fetches[i].worstWaitMs);
    }
    std::printf(
        "manual fetch   %8zu records  %9.1f ms  bare pipeline %8.1f ms (%zu)  ratio %.2f (%.2f-%.2f over %zu)  worst "
        "wait %6.1f ms  peak %.0f MiB (%s)\n",
        static_cast<std::size_t>(controls.RowCount(control::超级列表框1)), Median(times), Median(bares), bare,
        Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()), ratios.size(), worstWait, PeakMemoryMiB(), when);
  };
  // Right after the text went in, while the box wraps its lines in idle time; then once it
  // has, as after the user has looked at the text a while. Each fetch is paired with a bare
  // pass at the same moment: the machine's speed drifts by a third between runs.
  const Fetch first = FetchOnce(window);
  report("right after the set", {first}, {bareMs()});
  window.Idle(std::chrono::seconds(5));
  std::vector<Fetch> fetches;
  std::vector<double> bares;
  for (int i = 0; i < 9; ++i) {
    fetches.push_back(FetchOnce(window));
    bares.push_back(bareMs());
  }
  report("the box settled", fetches, bares);
  // The same with the window hidden: what Wine's painting of the pressed button, the emptied
  // list and the rows costs the fetch on these two cores.
  ::ShowWindow(window.Handle(), SW_HIDE);
  window.Idle(std::chrono::seconds(1));
  fetches.clear();
  bares.clear();
  for (int i = 0; i < 9; ++i) {
    fetches.push_back(FetchOnce(window));
    bares.push_back(bareMs());
  }
  report("the window hidden: nothing painted", fetches, bares);
  ::ShowWindow(window.Handle(), SW_SHOW);
  window.Idle(std::chrono::seconds(3));  // shown again and painted before what follows
  std::printf("bare pipeline  %8zu records  %9.1f ms over UTF-16 in memory (median), %.1f ms decoding first\n", bare,
              Median(bares), decodingMs);
}

// The record list as a fetch leaves it, its sources pieces of one text: Wine's edit control
// would take minutes to hold the text of a million records.
void FillRecordsAsAFetchDoes(ControlOperations& controls, std::size_t records) {
  controls.DeleteAllRows(control::超级列表框1);
  std::mt19937 random(3);
  auto text = std::make_shared<std::u16string>();
  PieceRows rows;
  rows.piecesPerRow = 3;
  for (std::size_t i = 0; i < records; ++i) {
    const std::u16string source = ToUtf16("source " + std::to_string(random() % 5000));
    rows.pieces.push_back({static_cast<std::uint32_t>(text->size()), static_cast<std::uint32_t>(source.size())});
    rows.pieces.push_back({});
    rows.pieces.push_back({});
    *text += source;
  }
  rows.text = std::move(text);
  controls.AppendNumberedRows(control::超级列表框1, std::move(rows));
}

void CountEntrySources(BenchWindow& window, std::size_t records) {
  ControlOperations& controls = window.Controls();
  FillRecordsAsAFetchDoes(controls, records);
  ResponsivenessProbe probe;
  const auto started = Clock::now();
  window.Click(control::按钮4);
  window.WaitForWorkers();
  std::printf("count          %8zu records  %9.1f ms  distinct %d  worst wait %6.1f ms\n", records,
              MillisecondsSince(started), controls.RowCount(control::超级列表框2), probe.WorstMs());
}

// The visitor box: the loader's stored text, Ctrl+V and 自动获取's append of 100,000 records,
// each until it is all in the box, and a key typed inside a line of a million characters.
void FillTheVisitorBox(BenchWindow& window) {
  const VisitorText visitors = GenerateVisitorText(100'000);
  ControlOperations& controls = window.Controls();
  const auto timed = [&](const char* step, const std::function<void()>& action) {
    controls.SetEditText(control::编辑框5, Text());
    window.Idle(std::chrono::milliseconds(200));
    ResponsivenessProbe probe;
    const auto started = Clock::now();
    action();
    window.WaitUntilTheBoxIsFilled();
    std::printf("box: %-40s %9.1f ms  worst wait %6.1f ms\n", step, MillisecondsSince(started), probe.WorstMs());
  };
  timed("stored text of 100,000 records", [&] {
    StartWorker([&] { controls.SetEditText(control::编辑框5, visitors.text); });
    window.WaitForWorkers();
  });
  WriteClipboardText(window.Box(), ToWide(visitors.text));
  timed("Ctrl+V of 100,000 records", [&] { window.PasteIntoTheBox(); });
  timed("append of 100,000 records", [&] { controls.AppendEditText(control::编辑框5, visitors.text); });
  const Text line(1'000'000, 'x');
  controls.SetEditText(control::编辑框5, Concat(line, "\r\n", line));
  ::SendMessageW(window.Box(), SCI_GOTOPOS, 500'000, 0);
  window.Idle(std::chrono::milliseconds(500));
  double worst = 0;
  for (int key = 0; key < 3; ++key) {
    const auto started = Clock::now();
    ::SendMessageW(window.Box(), WM_CHAR, 'y', 1);
    ::UpdateWindow(window.Box());
    worst = std::max(worst, MillisecondsSince(started));
  }
  std::printf("box: %-40s %9.1f ms (worst of 3, until painted)\n", "key in a line of 1,000,000 characters", worst);

  // Last: the close box while a Ctrl+V of 100,000 records still goes in, until the window is
  // gone with the whole text saved.
  controls.SetEditText(control::编辑框5, Text());
  window.PasteIntoTheBox();
  const auto started = Clock::now();
  window.Close();
  const double closeMs = MillisecondsSince(started);
  const bool whole = std::filesystem::file_size(VisitorTextFile(window.RunDirectory())) >= visitors.text.size();
  std::printf("box: %-40s %9.1f ms  %s\n", "close during that Ctrl+V", closeMs,
              whole ? "saved whole" : "NOT SAVED WHOLE");
}

// A list kept by 自动获取 for a year, stored in 实时访客.ini: the start until the box holds
// it, the process's peak memory, and a manual fetch of all its records. Written a hundred
// thousand records at a time, so that the bench's own copy does not lift the peak.
void LoadAStoredList(std::size_t records) {
  constexpr std::size_t kBatch = 100'000;
  VisitorText kinds = GenerateVisitorText(0);
  std::uintmax_t fileBytes = 0;
  auto started = Clock::now();
  const auto layDown = [&](const std::filesystem::path& runDirectory) {
    std::FILE* file = _wfopen(VisitorTextFile(runDirectory).c_str(), L"wb");
    if (!file) return;
    const Text wrapper = FromUtf8("[数据]\r\n数据1=");
    std::fwrite(wrapper.data(), 1, wrapper.size(), file);
    for (std::size_t done = 0; done < records; done += kBatch) {
      const Text batch =
          GenerateVisitorText(std::min(kBatch, records - done), 12, static_cast<unsigned>(done + 1)).text;
      std::fwrite(batch.data(), 1, batch.size(), file);
    }
    std::fwrite("\r\n", 1, 2, file);
    std::fclose(file);
    fileBytes = std::filesystem::file_size(VisitorTextFile(runDirectory));
    started = Clock::now();
  };
  const double before = PeakMemoryMiB();
  BenchWindow window(layDown);
  window.WaitUntilTheBoxIsFilled();
  const double loadMs = MillisecondsSince(started);
  const double peak = PeakMemoryMiB();
  ControlOperations& controls = window.Controls();
  const std::size_t units = controls.EditTextUnicode(control::编辑框5)->size();
  controls.SetEditText(control::宝贝标题1, kinds.lineStart);
  controls.SetEditText(control::宝贝标题, kinds.itemTitle);
  const Fetch fetch = FetchOnce(window);
  const double file = static_cast<double>(fileBytes) / (1024.0 * 1024.0);
  std::printf(
      "stored list    %8zu records  %.0f MiB file  in the box after %.1f s (%zu characters)  peak %.0f MiB "
      "(%.0f before the start; %.2fx the file)  manual fetch %.1f s, %d rows, worst wait %.0f ms\n",
      records, file, loadMs / 1000, units, peak, before, peak / file, fetch.ms / 1000,
      controls.RowCount(control::超级列表框1), fetch.worstWaitMs);
}

}  // namespace

}  // namespace vt

int main(int argc, char** argv) {
  using namespace vt;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // In a process of its own, so that its peak is the start's.
  if (argc > 1 && std::string(argv[1]) == "stored-list") {
    LoadAStoredList(3'000'000);
    std::fflush(stdout);
    ::ExitProcess(0);
  }
  BenchWindow window;
  ManualFetch(window, 100'000);
  CountEntrySources(window, 1'000'000);
  FillTheVisitorBox(window);
  std::fflush(stdout);
  ::ExitProcess(0);  // workers and the window end with the process, as the program's do
}
