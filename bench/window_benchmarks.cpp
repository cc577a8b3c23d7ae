// Speed of the user's long operations on the real window: a manual fetch, a count, a sort.
#include <benchmark/benchmark.h>

#include <QClipboard>

#include "bare_pipeline.h"
#include "extract/extraction.h"
#include "qt/qt_text.h"
#include "store/store_files.h"
#include "support/visitor_text_generator.h"
#include "window_bench_support.h"

namespace vt {

namespace {

// Iterations timed by hand, each with a probe; the longest wait of a posted event over all of
// them goes into the counter worst_event_wait_ms.
class TimedIterations {
 public:
  explicit TimedIterations(benchmark::State& state) : state_(state) {}
  ~TimedIterations() { state_.counters["worst_event_wait_ms"] = worst_; }
  TimedIterations(const TimedIterations&) = delete;
  TimedIterations& operator=(const TimedIterations&) = delete;

  template <class Action>
  void Time(Action action) {
    ResponsivenessProbe probe;
    const auto started = std::chrono::steady_clock::now();
    action();
    state_.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    worst_ = std::max(worst_, probe.WorstLatencyMs());
  }

 private:
  benchmark::State& state_;
  double worst_ = 0;
};

BenchWindow& Window() {
  static BenchWindow window;
  return window;
}

// The record list as a fetch of a generated text leaves it.
void FetchRecords(std::size_t records, std::size_t distinct) {
  const VisitorText visitors = GenerateVisitorText(records, distinct);
  ControlOperations& controls = Window().Controls();
  controls.SetEditText(control::宝贝标题1, visitors.lineStart);
  controls.SetEditText(control::宝贝标题, visitors.itemTitle);
  controls.SetEditText(control::编辑框5, visitors.text);
  Window().WaitUntilTheBoxIsFilled();
  Window().Click(control::按钮1);
  BenchWindow::WaitForWorkers();
}

void ManualFetch(benchmark::State& state) {
  const auto records = static_cast<std::size_t>(state.range(0));
  const VisitorText visitors = GenerateVisitorText(records);
  ControlOperations& controls = Window().Controls();
  controls.SetEditText(control::宝贝标题1, visitors.lineStart);
  controls.SetEditText(control::宝贝标题, visitors.itemTitle);
  controls.SetEditText(control::编辑框5, visitors.text);
  Window().WaitUntilTheBoxIsFilled();
  // Right after the text went in, while the box wraps its lines in idle time; or once it
  // has, as after the user has looked at the text a while.
  if (state.range(1) != 0) Window().Idle(std::chrono::seconds(5));
  state.counters["box_MiB"] = CurrentMemoryMiB();
  TimedIterations timed(state);
  for (auto _ : state) {
    timed.Time([&] {
      Window().Click(control::按钮1);
      BenchWindow::WaitForWorkers();
    });
    if (controls.RowCount(control::超级列表框1) != static_cast<int>(records)) state.SkipWithError("rows missing");
  }
  state.counters["rows"] = static_cast<double>(records);
  state.counters["peak_MiB"] = PeakMemoryMiB();
  state.counters["after_MiB"] = CurrentMemoryMiB();
  state.counters["text_MB"] = static_cast<double>(visitors.text.size()) / 1e6;
}
BENCHMARK(ManualFetch)
    ->Args({1'000, 0})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({1'000'000, 0})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Once settled, fetch follows fetch alike: the mean of several, as the machine's speed drifts.
BENCHMARK(ManualFetch)
    ->Args({100'000, 1})
    ->Args({1'000'000, 1})
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

// The user types one character at the start of a long text, then fetches: the box keeps
// its text up to date with the edit instead of reading the document anew.
void FetchAfterAnEdit(benchmark::State& state) {
  const auto records = static_cast<std::size_t>(state.range(0));
  FetchRecords(records, 12);
  TimedIterations timed(state);
  for (auto _ : state) {
    timed.Time([&] {
      Window().TypeAtTheStartOfTheBox("x");
      Window().Click(control::按钮1);
      BenchWindow::WaitForWorkers();
    });
  }
}
BENCHMARK(FetchAfterAnEdit)->Arg(1'000'000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A manual fetch with a title that runs away on 70 lines between 100 good records: the
// line search after the first runaway start, from the click until the last row and label.
void FetchPastRunawayLines(benchmark::State& state) {
  Text text;
  const auto addGoodRecords = [&](int from, int to) {
    for (int n = from; n < to; ++n)
      text += FromUtf8("来源：g" + std::to_string(n) + " Xaac\r\nloc" + std::to_string(n) + "\r\n访客" +
                       std::to_string(n) + "\r\n");
  };
  addGoodRecords(0, 50);
  for (int n = 0; n < 70; ++n) text += FromUtf8("来源：bad X" + std::string(36, 'a') + "d\r\n");
  addGoodRecords(50, 100);
  ControlOperations& controls = Window().Controls();
  controls.SetEditText(control::宝贝标题1, FromUtf8("来源："));
  controls.SetEditText(control::宝贝标题, "X(?:a|aa)*c");
  controls.SetEditText(control::编辑框5, text);
  Window().WaitUntilTheBoxIsFilled();
  TimedIterations timed(state);
  for (auto _ : state) {
    timed.Time([&] {
      Window().Click(control::按钮1);
      BenchWindow::WaitForWorkers();
    });
    if (controls.RowCount(control::超级列表框1) != 100) state.SkipWithError("rows missing");
  }
}
BENCHMARK(FetchPastRunawayLines)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BarePipeline(benchmark::State& state) {
  const VisitorText visitors = GenerateVisitorText(static_cast<std::size_t>(state.range(0)));
  const std::u16string subject = ToUtf16(visitors.text);
  std::size_t matches = 0;
  for (auto _ : state)
    matches = state.range(1) != 0 ? RunBarePipelineFromBytes(visitors) : RunBarePipeline(visitors, subject);
  state.counters["rows"] = static_cast<double>(matches);
}
// The second argument: 1 when the pass decodes the text first.
BENCHMARK(BarePipeline)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The loader putting a stored visitor text into the box, from its worker, until all of it is
// in the box's document.
void LoadVisitorTextIntoTheBox(benchmark::State& state) {
  const VisitorText visitors = GenerateVisitorText(static_cast<std::size_t>(state.range(0)));
  ControlOperations& controls = Window().Controls();
  TimedIterations timed(state);
  for (auto _ : state) {
    timed.Time([&] {
      StartWorker([&] { controls.SetEditText(control::编辑框5, visitors.text); });
      BenchWindow::WaitForWorkers();
      Window().WaitUntilTheBoxIsFilled();
    });
  }
  state.counters["text_MB"] = static_cast<double>(visitors.text.size()) / 1e6;
  state.counters["peak_MiB"] = PeakMemoryMiB();
}
BENCHMARK(LoadVisitorTextIntoTheBox)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A stored text of one long line with no place to break it, as the loader puts it into the
// box, until it is in and shown.
void LoadOneLongLine(benchmark::State& state) {
  const Text line(static_cast<std::size_t>(state.range(0)), 'x');
  ControlOperations& controls = Window().Controls();
  TimedIterations timed(state);
  for (auto _ : state) {
    timed.Time([&] {
      StartWorker([&] { controls.SetEditText(control::编辑框5, line); });
      BenchWindow::WaitForWorkers();
      Window().WaitUntilTheBoxIsFilled();
      Window().Picture();  // shown
    });
  }
}
BENCHMARK(LoadOneLongLine)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The user pasting a long visitors text into the empty box with Ctrl+V, until all of it is
// in the box's document.
void PasteIntoTheBox(benchmark::State& state) {
  const VisitorText visitors = GenerateVisitorText(static_cast<std::size_t>(state.range(0)));
  QApplication::clipboard()->setText(ToQString(visitors.text));
  TimedIterations timed(state);
  for (auto _ : state) {
    Window().Controls().SetEditText(control::编辑框5, Text());
    timed.Time([&] {
      Window().PasteIntoTheBox();
      Window().WaitUntilTheBoxIsFilled();
    });
  }
  state.counters["text_MB"] = static_cast<double>(visitors.text.size()) / 1e6;
}
BENCHMARK(PasteIntoTheBox)->Arg(100'000)->Arg(550'000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// What 自动获取 adds to the end of the box (the clipboard's text), until all of it is in.
void AppendToTheBox(benchmark::State& state) {
  const VisitorText visitors = GenerateVisitorText(static_cast<std::size_t>(state.range(0)));
  TimedIterations timed(state);
  for (auto _ : state) {
    Window().Controls().SetEditText(control::编辑框5, Text());
    timed.Time([&] {
      Window().Controls().AppendEditText(control::编辑框5, visitors.text);
      Window().WaitUntilTheBoxIsFilled();
    });
  }
}
BENCHMARK(AppendToTheBox)->Arg(100'000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A character typed in the middle of a line of a million characters, until it is painted:
// one character repeated (0), or visitors' records joined by spaces (1), whose pieces differ.
void KeystrokeInALongLine(benchmark::State& state) {
  Text line;
  if (state.range(1) == 0) {
    line.assign(static_cast<std::size_t>(state.range(0)), 'x');
  } else {
    const Text records = GenerateVisitorText(20'000).text;
    for (char c : records) {
      if (c == '\r') continue;
      line += c == '\n' ? ' ' : c;
      if (line.size() >= static_cast<std::size_t>(state.range(0))) break;
    }
  }
  Window().Controls().SetEditText(control::编辑框5, Concat(line, "\r\n", line));
  Window().Box().send(SCI_GOTOPOS, static_cast<uptr_t>(line.size() / 2));
  Window().Picture();
  TimedIterations timed(state);
  for (auto _ : state) timed.Time([&] { Window().TypeIntoTheBox(QStringLiteral("y")); });
}
BENCHMARK(KeystrokeInALongLine)
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void FillRecords(std::size_t records, std::size_t distinct) {
  ControlOperations& controls = Window().Controls();
  controls.DeleteAllRows(control::超级列表框1);
  std::mt19937 random(3);
  controls.RunAsOneOperation([&] {
    for (std::size_t i = 0; i < records; ++i) {
      const int row = controls.AppendRow(control::超级列表框1);
      controls.SetCellText(control::超级列表框1, row, 1, "source " + std::to_string(random() % distinct));
    }
  });
}

void CountEntrySources(benchmark::State& state) {
  const auto records = static_cast<std::size_t>(state.range(0));
  FetchRecords(records, 5'000);
  // Once the box has wrapped the new text's lines in idle time, as when the user has looked
  // at the records before counting: otherwise the count shares the two cores with that.
  // A million records take the box 5-15 s here.
  Window().Idle(std::chrono::seconds(records >= 1'000'000 ? 15 : 3));
  TimedIterations timed(state);
  for (auto _ : state) {
    timed.Time([&] {
      Window().Click(control::按钮4);
      BenchWindow::WaitForWorkers();  // the count runs on a worker
    });
    QCoreApplication::processEvents();
  }
  state.counters["distinct"] = Window().Controls().RowCount(control::超级列表框2);
}
BENCHMARK(CountEntrySources)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// How long the window's thread is held by deleting the record list's rows.
void DeleteAllRows(benchmark::State& state) {
  for (auto _ : state) {
    FillRecords(static_cast<std::size_t>(state.range(0)), 5'000);
    const auto started = std::chrono::steady_clock::now();
    Window().Controls().DeleteAllRows(control::超级列表框1);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    BenchWindow::WaitForWorkers();
  }
}
BENCHMARK(DeleteAllRows)->Arg(1'000'000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void SortStatistics(benchmark::State& state) {
  ControlOperations& controls = Window().Controls();
  controls.DeleteAllRows(control::超级列表框2);
  std::mt19937 random(5);
  controls.RunAsOneOperation([&] {
    for (int i = 0; i < 10'000; ++i) {
      const int row = controls.AppendRow(control::超级列表框2);
      controls.SetCellText(control::超级列表框2, row, 0, std::to_string(random() % 1000));
      controls.SetCellText(control::超级列表框2, row, 1, FromUtf8("来源") + std::to_string(random() % 100000));
    }
  });
  Window().Choose(control::组合框_排序列, static_cast<int>(state.range(0)));
  int direction = 0;
  for (auto _ : state) {
    // Each sort reverses the last one, so every one moves every row.
    state.PauseTiming();
    Window().Choose(control::组合框_升降序, direction);
    direction = 1 - direction;
    state.ResumeTiming();
    Window().Click(control::按钮5);
  }
  state.SetLabel(state.range(0) == 0 ? "by count" : "by source");
}
BENCHMARK(SortStatistics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The close box pressed while a Ctrl+V of 100,000 records is still going into the box, until
// the window is gone with the whole text saved. Registered last: it ends the window.
void CloseDuringALongPaste(benchmark::State& state) {
  const VisitorText visitors = GenerateVisitorText(static_cast<std::size_t>(state.range(0)));
  QApplication::clipboard()->setText(ToQString(visitors.text));
  Window().Controls().SetEditText(control::编辑框5, Text());
  TimedIterations timed(state);
  for (auto _ : state) {
    Window().PasteIntoTheBox();
    timed.Time([&] { Window().Close(); });
  }
  const auto saved = std::filesystem::file_size(VisitorTextFile(Window().RunDirectory()));
  if (saved < visitors.text.size()) state.SkipWithError("the text was not saved whole");
}
BENCHMARK(CloseDuringALongPaste)->Arg(100'000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace vt

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
