#pragma once
// One regular-expression search behind a small object with 1-based indices and texts in the
// program's code page. The matching is done by PCRE2 on the UTF-16 form of the subject, with
// the options closest to the ECMAScript dialect the users' patterns are written in.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/coarse_clock.h"
#include "platform/report_cells.h"
#include "text/text.h"

namespace vt {

class RegexObject {
 public:
  RegexObject() = default;
  ~RegexObject() { Destroy(); }
  RegexObject(RegexObject&&) = default;
  RegexObject& operator=(RegexObject&&) = default;

  // Releases the pattern, the matches and the subject; the object may be used again.
  void Destroy();
  // A new object sharing this one's compiled pattern and matches, with its own subject.
  RegexObject Copy() const;
  // Compiles the pattern and finds its matches in the subject. True when a match collection
  // came out (also an empty one); false when the pattern was refused. A line on which the
  // search runs into the engine's limits yields no match; every other line is searched as usual.
  bool Create(const Text& pattern, const Text& subject, bool caseSensitive = false, bool multiline = true,
              bool global = true, bool replaceQuoteMarker = false);
  // The same over a subject already in UTF-16, as the window holds it: no round trip through
  // the code page.
  bool CreateOverUnicode(const Text& pattern, std::u16string subject, bool caseSensitive = false, bool multiline = true,
                         bool global = true, bool replaceQuoteMarker = false);
  // Compiles the pattern and searches the subject as Create does with its default options,
  // handing each match to found as it comes instead of keeping it: the start and end of
  // every group in UTF-16 units, group 0 first, an unset group starting at SIZE_MAX. found
  // yields false to end the search. A search still going at the deadline stops there.
  using MatchFound = std::function<bool(const std::size_t* spans, std::size_t groups)>;
  using Clock = CoarseClock;
  struct Outcome {
    bool searched = false;         // false when the pattern was refused or the search failed
    std::size_t linesLeft = 0;     // the lines the deadline left unsearched, the one it stopped in first
    std::size_t runawayLines = 0;  // the lines on which the search ran into the limits and found nothing
  };
  // A long subject is searched in two halves at once, with the same outcome.
  static Outcome Scan(const Text& pattern, const SharedUnicode& subject, const MatchFound& found,
                      Clock::time_point deadline);

  void EmptyOperation() {}
  Text PatternText() const;
  // The subject with the matches replaced; "$1".."$99", "$&", "$`", "$'" and "$$" in the
  // replacement stand for what they do in the ECMAScript dialect.
  Text ReplaceMatches(const Text& replacement) const;
  int MatchCount() const;
  // 1-based match index. position, when asked for, gets the 0-based byte offset of the text
  // in the subject, or -2 when it is not found.
  Text MatchText(int match, int* position = nullptr) const;
  // 1-based match and capturing-group indices; empty for a group that took no part.
  Text SubmatchText(int match, int submatch, int* position = nullptr) const;
  int SubmatchCount() const;

  struct Engine;
  struct Matches;

 private:
  RegexObject(const RegexObject&) = default;

  // [start, end) in UTF-16 code units of a group of a match; nullopt when the group is unset.
  std::optional<std::pair<std::size_t, std::size_t>> Span(int match, int group) const;
  Text SpanText(int match, int group, int* position) const;

  std::shared_ptr<const Engine> engine_;
  std::shared_ptr<const Matches> matches_;
  std::optional<std::u16string> subject_;
};

}  // namespace vt
