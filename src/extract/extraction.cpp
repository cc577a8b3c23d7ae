#include "extract/extraction.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/time_slice.h"
#include "platform/worker.h"
#include "text/codepage.h"

namespace vt {

namespace {

struct Wording {
  Text recordTail = FromUtf8(R"(\s*+(.*?)\s*+访客(.*?)\s*$)");
  Text visitorNumber = FromUtf8(R"(访客编号\s*(.*?)\s*$)");
  Text totalPrefix = FromUtf8("共计");
  Text totalSuffix = FromUtf8("个");
  Text stoppedBefore = FromUtf8("查找用时过长，已经停止：最后");
  Text stoppedAfter = FromUtf8("行没有查找。");
  Text runawayBefore = FromUtf8("有");
  Text runawayAfter = FromUtf8("行查找时超出了限度（多半是行首文字或宝贝标题的写法所致），这些行里的记录没有列出。");
  Text restListed = FromUtf8("已找到的记录都已列出。");
  Text informationTitle = FromUtf8("信息：");
};

const Wording& Words() {
  static const Wording words;
  return words;
}

// Rows are handed to the window in batches, so that a long fetch costs the window's thread
// one short wait per batch; the label counts up between batches.
constexpr auto kBatchTime = std::chrono::milliseconds(16);
constexpr std::size_t kMatchesPerClockLook = 64;
// The record's three groups are the row's cells after its number.
constexpr std::size_t kRecordGroups = 3;

void ShowRows(ControlOperations& window, PieceRows&& rows) {
  window.AppendNumberedRows(control::超级列表框1, std::move(rows));
  const int total = window.RowCount(control::超级列表框1);
  window.SetLabelText(control::透明标签1, Concat(Words().totalPrefix, IntegerToText(total), Words().totalSuffix));
}

// Hands a batch on without waiting: the search goes on while the window's thread, which may
// be painting, takes it. False once the window is gone.
bool HandOverRows(ControlOperations& window, PieceRows&& rows) {
  return window.PostAsOneOperation([&window, rows = std::move(rows)]() mutable { ShowRows(window, std::move(rows)); });
}

// The last batch, also an empty one after others, waited for: once the fetch is over, all its
// rows are in.
bool AddLastRows(ControlOperations& window, PieceRows&& rows) {
  return window.RunAsOneOperation([&] { ShowRows(window, std::move(rows)); });
}

PieceRows EmptyBatch(const SharedUnicode& subject) {
  PieceRows rows;
  rows.text = subject;
  rows.piecesPerRow = kRecordGroups;
  return rows;
}

// An unset group, or one ending before it starts, is the empty text.
TextPiece PieceOf(const std::size_t* spans, std::size_t groups, std::size_t group) {
  if (group > groups) return {};
  const std::size_t start = spans[group * 2];
  const std::size_t end = spans[group * 2 + 1];
  if (start == SIZE_MAX || end < start) return {};
  return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
}

// The lines a search left or ran away on cost records: told on the window's thread, and
// not at all once the window is gone.
void TellLinesNotSearched(const FetchServices& services, const RegexObject::Outcome& searched) {
  const auto count = [](std::size_t lines) { return IntegerToText(static_cast<std::int64_t>(lines)); };
  Text text;
  if (searched.linesLeft > 0) text += Concat(Words().stoppedBefore, count(searched.linesLeft), Words().stoppedAfter);
  if (searched.runawayLines > 0)
    text += Concat(Words().runawayBefore, count(searched.runawayLines), Words().runawayAfter);
  if (text.empty()) return;
  text += Words().restListed;
  services.window->RunAsOneOperation([&] { services.informationBox->Show(text, Words().informationTitle); });
}

Text ComposedPattern(ControlOperations& window) {
  const Text lineStart = window.EditText(role::kLineStartText);
  const Text itemTitle = window.EditText(control::宝贝标题);
  return ExtractionPattern(lineStart, itemTitle);
}

void ManualFetchWorker(const FetchServices& services, FetchQueue::Ticket ticket) {
  FetchQueue::Turn turn(*services.queue, ticket);
  ControlOperations& window = *services.window;
  // Emptied when this fetch's turn comes, so an earlier fetch's rows never mix in; the texts
  // are read in the same turn of the window's thread, one wait for the worker instead of four.
  Text pattern;
  SharedUnicode subject;
  window.RunAsOneOperation([&] {
    window.DeleteAllRows(control::超级列表框1);
    pattern = ComposedPattern(window);
    subject = window.EditTextUnicode(control::编辑框5);
  });
  FillRecordList(services, pattern, subject);
}

void AutomaticFetchWorker(const FetchServices& services, FetchQueue::Ticket ticket) {
  FetchQueue::Turn turn(*services.queue, ticket);
  ControlOperations& window = *services.window;
  const Text pattern = ComposedPattern(window);
  FillRecordList(services, pattern, std::make_shared<const std::u16string>(ToUtf16(services.clipboard->ReadText())));
  window.AppendEditText(control::编辑框5, services.clipboard->ReadText());
}

template <class Worker>
void StartFetch(const FetchServices& services, Worker worker) {
  const FetchQueue::Ticket ticket = services.queue->Enqueue();
  if (!StartWorker([services, ticket, worker] { worker(services, ticket); })) services.queue->Abandon(ticket);
}

}  // namespace

Text ExtractionPattern(const Text& lineStart, const Text& itemTitle) {
  // A single "\s*" where the blanks between the pieces may run long: a doubled one matches
  // exactly the same but costs time quadratic in the run's length; before "访客", which is
  // not a blank, a possessive one gives up nothing a match could use.
  return Concat("^", lineStart, R"((.*?)\s*)", itemTitle, Words().recordTail);
}

const Text& VisitorNumberPattern() { return Words().visitorNumber; }

void FillRecordList(const FetchServices& services, const Text& pattern, const SharedUnicode& subject) {
  if (!subject) return;  // the window is gone
  ControlOperations& window = *services.window;
  const auto deadline = RegexObject::Clock::now() + services.searchBudget;
  // The rows' pieces are 32-bit offsets: a search stops short of a text beyond their reach.
  const std::size_t reach = UINT32_MAX;
  PieceRows batch = EmptyBatch(subject);
  TimeSlice slice(kBatchTime);
  bool windowIsThere = true;
  bool handedOver = false;
  const auto addRow = [&](const std::size_t* spans, std::size_t groups) {
    if (spans[1] > reach) return false;
    for (std::size_t group = 1; group <= kRecordGroups; ++group) batch.pieces.push_back(PieceOf(spans, groups, group));
    if (batch.RowCount() % kMatchesPerClockLook != 0 || !slice.Over()) return true;
    windowIsThere = HandOverRows(window, std::move(batch));
    handedOver = true;
    batch = EmptyBatch(subject);
    slice.Restart();
    return windowIsThere;
  };
  const RegexObject::Outcome searched = RegexObject::Scan(pattern, subject, addRow, deadline);
  if (windowIsThere && (batch.RowCount() > 0 || handedOver)) AddLastRows(window, std::move(batch));
  if (windowIsThere) TellLinesNotSearched(services, searched);
}

void ManualFetch(const FetchServices& services) { StartFetch(services, ManualFetchWorker); }

void AutomaticFetch(const FetchServices& services) {
  RegexObject regex;
  StartFetch(services, AutomaticFetchWorker);
  const Text clipboardText = services.clipboard->ReadText();
  regex.Create(VisitorNumberPattern(), clipboardText);
  services.window->SetEditText(role::kVisitorNumber, regex.SubmatchText(1, 1));
}

}  // namespace vt
