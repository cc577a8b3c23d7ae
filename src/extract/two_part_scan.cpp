#include "extract/two_part_scan.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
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
constexpr std::size_t kMatchesPerWakeUp = 1024;

// What the worker found in the second part, while the first is searched on the calling
// thread. Offsets are kept in 32 bits: two parts are searched only below that reach.
struct SecondPart {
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

void SearchSecondPart(const std::shared_ptr<const RegexObject::Engine>& engine, const SharedUnicode& subject,
                      std::size_t from, RegexObject::Clock::time_point deadline, SecondPart& part) {
  RegexScan scan(engine->code.get(), *subject, from, deadline);
  std::size_t runaways = 0;
  for (;;) {
    const Step step = scan.Next();
    {
      const std::lock_guard lock(part.mutex);
      for (; runaways < scan.RunawayLines(); ++runaways) part.runawaysAt.push_back(part.Count());
      if (step == Step::Match) {
        const std::size_t* spans = scan.Spans();
        for (std::size_t i = 0; i < part.stride; ++i)
          part.spans.push_back(spans[i] == SIZE_MAX ? kUnset : static_cast<std::uint32_t>(spans[i]));
      } else {
        part.end = step;
        if (step == Step::Deadline) part.linesLeft = scan.LinesLeft();
      }
    }
    // The first part's search waits on these only at the middle and then streams them: woken
    // for every match, it would cost both threads a system call a match.
    if (step != Step::Match || part.Count() % kMatchesPerWakeUp == 0) part.grown.notify_all();
    if (step != Step::Match || part.stop) return;
  }
}

// The index of the second part's match that is the same as this one: the search is then in
// the state the second part's was in after it. None when the second part has no such match.
std::optional<std::size_t> SameMatch(SecondPart& part, const std::size_t* spans) {
  std::unique_lock lock(part.mutex);
  part.grown.wait(lock, [&] { return part.end || (part.Count() > 0 && part.Start(part.Count() - 1) >= spans[0]); });
  // Each match starts after the one before.
  std::size_t low = 0, high = part.Count();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (part.Start(middle) < spans[0])
      low = middle + 1;
    else
      high = middle;
  }
  if (low == part.Count() || part.Start(low) != spans[0] || part.spans[low * part.stride + 1] != spans[1])
    return std::nullopt;
  return low;
}

// Hands over the second part's matches from the given one on, as they come.
RegexObject::Outcome GoOnAsTheSecondPart(SecondPart& part, std::size_t from, std::size_t runawaysBefore,
                                         const RegexObject::MatchFound& found) {
  std::vector<std::size_t> spans(part.stride);
  const auto runawaysUpTo = [&](std::size_t matches) {
    return runawaysBefore +
           static_cast<std::size_t>(std::count_if(part.runawaysAt.begin(), part.runawaysAt.end(),
                                                  [&](std::size_t at) { return at > from && at <= matches; }));
  };
  for (std::size_t next = from;; ++next) {
    std::unique_lock lock(part.mutex);
    part.grown.wait(lock, [&] { return part.end || part.Count() > next; });
    if (part.Count() <= next) {
      const std::size_t runaways = runawaysUpTo(SIZE_MAX);
      switch (*part.end) {
        case Step::Deadline:
          return {true, part.linesLeft, runaways};
        case Step::Failed:
          return {};
        default:
          return {true, 0, runaways};
      }
    }
    for (std::size_t i = 0; i < part.stride; ++i) {
      const std::uint32_t unit = part.spans[next * part.stride + i];
      spans[i] = unit == kUnset ? SIZE_MAX : unit;
    }
    const std::size_t runaways = runawaysUpTo(next);
    lock.unlock();
    if (!found(spans.data(), part.stride / 2 - 1)) return {true, 0, runaways};
  }
}

}  // namespace

RegexObject::Outcome ScanInTwoParts(const std::shared_ptr<const RegexObject::Engine>& engine,
                                    const SharedUnicode& subject, const RegexObject::MatchFound& found,
                                    RegexObject::Clock::time_point deadline) {
  const std::size_t middle = LineStartFrom(*subject, subject->size() / 2);
  RegexScan scan(engine->code.get(), *subject, 0, deadline);
  auto part = std::make_shared<SecondPart>();
  part->stride = (scan.Groups() + 1) * 2;
  const bool twoParts =
      subject->size() < kUnset && middle < subject->size() && StartWorker([engine, subject, middle, deadline, part] {
        SearchSecondPart(engine, subject, middle, deadline, *part);
      });
  // The worker stops at its next match once this search is over, however it ends.
  struct StopTheWorker {
    SecondPart& part;
    ~StopTheWorker() { part.stop = true; }
  } stopTheWorker{*part};
  for (;;) {
    switch (scan.Next()) {
      case Step::Match:
        break;
      case Step::End:
        return {true, 0, scan.RunawayLines()};
      case Step::Deadline:
        return {true, scan.LinesLeft(), scan.RunawayLines()};
      case Step::Failed:
        return {};
    }
    const std::size_t* spans = scan.Spans();
    if (twoParts && spans[0] >= middle) {
      if (const auto same = SameMatch(*part, spans))
        return GoOnAsTheSecondPart(*part, *same, scan.RunawayLines(), found);
    }
    if (!found(spans, scan.Groups())) return {true, 0, scan.RunawayLines()};
  }
}

}  // namespace vt
