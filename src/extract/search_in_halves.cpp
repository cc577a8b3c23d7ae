#include "extract/search_in_halves.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/worker.h"

namespace vt {

namespace {

using Step = RegexScan::Step;
constexpr std::uint32_t kUnset = UINT32_MAX;
constexpr std::size_t kMatchesPerHandOver = 1024;

// What the worker found in the second half, while the first is searched on the calling
// thread. Offsets are kept in 32 bits: two halves are searched only below that reach.
struct SecondHalf {
  std::mutex mutex;
  std::condition_variable grown;
  std::size_t stride = 2;               // units of a match: a start and end a group, group 0 first
  std::deque<std::uint32_t> spans;      // an unset group starts at kUnset; a deque grows without copying
  std::vector<std::size_t> runawaysAt;  // for each line that ran away, the matches found before it
  std::optional<Step> end;              // how its search ended, once it has
  std::size_t linesLeft = 0;
  std::atomic<bool> stop{false};

  std::size_t Count() const { return spans.size() / stride; }
  std::size_t Start(std::size_t match) const { return spans[match * stride]; }
};

void SearchSecondHalf(const std::shared_ptr<const RegexObject::Engine>& engine, const SharedUnicode& subject,
                      std::size_t from, RegexObject::Clock::time_point deadline, SecondHalf& half) {
  RegexScan scan(engine->code.get(), *subject, from, deadline);
  std::size_t matches = 0;
  std::size_t runaways = 0;
  // Found since the last hand-over: taking the lock and waking the first half's search at
  // every match would cost both threads a system call a match under Wine.
  std::vector<std::uint32_t> newSpans;
  std::vector<std::size_t> newRunawaysAt;
  for (;;) {
    const Step step = scan.Next();
    for (; runaways < scan.RunawayLines(); ++runaways) newRunawaysAt.push_back(matches);
    if (step == Step::Match) {
      const std::size_t* spans = scan.Spans();
      for (std::size_t i = 0; i < half.stride; ++i)
        newSpans.push_back(spans[i] == SIZE_MAX ? kUnset : static_cast<std::uint32_t>(spans[i]));
      if (++matches % kMatchesPerHandOver != 0 && !half.stop) continue;
    }
    {
      const std::lock_guard lock(half.mutex);
      half.spans.insert(half.spans.end(), newSpans.begin(), newSpans.end());
      half.runawaysAt.insert(half.runawaysAt.end(), newRunawaysAt.begin(), newRunawaysAt.end());
      if (step != Step::Match) half.end = step;
      if (step == Step::Deadline) half.linesLeft = scan.LinesLeft();
    }
    newSpans.clear();
    newRunawaysAt.clear();
    half.grown.notify_all();
    if (step != Step::Match || half.stop) return;
  }
}

// The index of the second half's match that is the same as this one: the search is then in
// the state the second half's was in after it. None when the second half has no such match.
std::optional<std::size_t> SameMatch(SecondHalf& half, const std::size_t* spans) {
  std::unique_lock lock(half.mutex);
  half.grown.wait(lock, [&] { return half.end || (half.Count() > 0 && half.Start(half.Count() - 1) >= spans[0]); });
  // Each match starts after the one before.
  std::size_t low = 0, high = half.Count();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (half.Start(middle) < spans[0])
      low = middle + 1;
    else
      high = middle;
  }
  if (low == half.Count() || half.Start(low) != spans[0] || half.spans[low * half.stride + 1] != spans[1])
    return std::nullopt;
  return low;
}

// The second half's lines that ran away after its match `after` and before its match
// `before`; each line is kept as the number of matches found before it, in order.
std::size_t RunawaysBetween(const SecondHalf& half, std::size_t after, std::size_t before) {
  const auto& at = half.runawaysAt;
  return static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), before) -
                                  std::upper_bound(at.begin(), at.end(), after));
}

// Hands over the second half's matches from the given one on, as they come: all those found
// so far at each turn, so that the two threads take the lock once a turn, not once a match.
RegexObject::Outcome GoOnAsTheSecondHalf(SecondHalf& half, std::size_t from, std::size_t runawaysBefore,
                                         const RegexObject::MatchFound& found) {
  std::vector<std::uint32_t> taken;
  std::vector<std::size_t> spans(half.stride);
  for (std::size_t next = from;;) {
    {
      std::unique_lock lock(half.mutex);
      half.grown.wait(lock, [&] { return half.end || half.Count() > next; });
      if (half.Count() <= next)
        return OutcomeOf(*half.end, half.linesLeft, runawaysBefore + RunawaysBetween(half, from, SIZE_MAX));
      const auto first = half.spans.begin() + static_cast<std::ptrdiff_t>(next * half.stride);
      taken.assign(first, half.spans.end());
    }
    for (auto unit = taken.begin(); unit != taken.end(); ++next) {
      for (std::size_t i = 0; i < half.stride; ++i, ++unit) spans[i] = *unit == kUnset ? SIZE_MAX : *unit;
      if (!found(spans.data(), half.stride / 2 - 1)) {
        const std::lock_guard lock(half.mutex);
        return {true, 0, runawaysBefore + RunawaysBetween(half, from, next)};
      }
    }
  }
}

}  // namespace

RegexObject::Outcome SearchInHalves(const std::shared_ptr<const RegexObject::Engine>& engine,
                                    const SharedUnicode& subject, const RegexObject::MatchFound& found,
                                    RegexObject::Clock::time_point deadline) {
  const std::size_t middle = LineStartFrom(*subject, subject->size() / 2);
  RegexScan scan(engine->code.get(), *subject, 0, deadline);
  auto half = std::make_shared<SecondHalf>();
  half->stride = (scan.Groups() + 1) * 2;
  const bool inHalves =
      subject->size() < kUnset && middle < subject->size() && StartWorker([engine, subject, middle, deadline, half] {
        SearchSecondHalf(engine, subject, middle, deadline, *half);
      });
  // The worker stops at its next match once this search is over, however it ends.
  struct StopTheWorker {
    SecondHalf& half;
    ~StopTheWorker() { half.stop = true; }
  } stopTheWorker{*half};
  for (;;) {
    const Step step = scan.Next();
    if (step != Step::Match) return scan.Outcome(step);
    const std::size_t* spans = scan.Spans();
    if (inHalves && spans[0] >= middle) {
      if (const auto same = SameMatch(*half, spans))
        return GoOnAsTheSecondHalf(*half, *same, scan.RunawayLines(), found);
    }
    if (!found(spans, scan.Groups())) return {true, 0, scan.RunawayLines()};
  }
}

}  // namespace vt
