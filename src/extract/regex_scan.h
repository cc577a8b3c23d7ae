#pragma once
// What the regular-expression object keeps of a pattern, and one pass of its search over a
// subject a match at a time. Inside the extraction library only.

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "extract/regex_object.h"

namespace vt {

struct RegexObject::Engine {
  bool ignoreCase = true;
  bool multiline = true;
  bool global = true;
  Text pattern;
  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, &pcre2_code_free};
};

// The pattern compiled with the options closest to the ECMAScript dialect; no code when the
// pattern was refused.
std::shared_ptr<RegexObject::Engine> MakeEngine(const Text& pattern, bool caseSensitive, bool multiline, bool global,
                                                bool replaceQuoteMarker);

// The search goes through the subject a stretch of lines at a time. The limits bound the
// work at one start, and a start that runs into them ends the attempt; the search then goes
// on one line at a time from the same place: the line that runs away yields nothing and the
// search resumes at the next line, so one bad line costs only itself, never the matches of
// the others. What it finds from a given place and state does not depend on where it began.
class RegexScan {
 public:
  enum class Step { Match, End, Deadline, Failed };

  RegexScan(const pcre2_code* code, const std::u16string& subject, std::size_t from,
            RegexObject::Clock::time_point deadline);
  RegexScan(const RegexScan&) = delete;
  RegexScan& operator=(const RegexScan&) = delete;

  // The next match (then Spans() holds it), or why there is none.
  Step Next();
  // The start and end of every group of the match in UTF-16 units, group 0 first; an unset
  // group starts at SIZE_MAX.
  const std::size_t* Spans() const { return pcre2_get_ovector_pointer(data_.get()); }
  std::size_t Groups() const { return groups_; }
  // The lines on which the search ran into the limits and found nothing, so far.
  std::size_t RunawayLines() const { return runawayLines_; }
  // After the deadline: the lines left unsearched, the one it stopped in first.
  std::size_t LinesLeft() const;
  // What the search came to when Next() gave the step, which is not a match.
  RegexObject::Outcome Outcome(Step step) const;

 private:
  const pcre2_code* code_;
  const std::u16string& subject_;
  RegexObject::Clock::time_point deadline_;
  std::uint32_t groups_ = 0;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data_;
  std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context_;
  std::unique_ptr<pcre2_jit_stack, decltype(&pcre2_jit_stack_free)> stack_;
  std::size_t offset_;
  bool lineByLine_ = false;
  std::size_t runawayLines_ = 0;
};

// What a search that ended with the step (not a match) came to: the lines the deadline left,
// and the lines that ran away.
RegexObject::Outcome OutcomeOf(RegexScan::Step step, std::size_t linesLeft, std::size_t runawayLines);

// The first line start at or after the offset.
std::size_t LineStartFrom(const std::u16string& subject, std::size_t offset);

}  // namespace vt
