/*
 * Compiles a pattern once, then either keeps the group offsets of every match in one flat array
 * (Create) or hands matches to a callback until a deadline (Scan). Both go through Execute, which
 * drives a RegexScan from the subject's start, except that Scan gives long subjects to
 * SearchInHalves. Engine and matches sit behind shared pointers, so Copy shares them. Texts are
 * cut from the UTF-16 subject and converted back to the code page on the way out.
 */
#include "extract/regex_object.h"

#include <algorithm>

#include "extract/regex_scan.h"
#include "extract/search_in_halves.h"
#include "text/codepage.h"

namespace vt {

struct RegexObject::Matches {
  std::size_t groups = 0;           // capturing groups of the pattern
  std::vector<PCRE2_SIZE> offsets;  // (groups + 1) start/end pairs per match
  // Example: 2 groups give 6 offsets a match, so 18 offsets make 3 matches.
  std::size_t Count() const { return offsets.size() / ((groups + 1) * 2); }
};

namespace {

// Hands every match from the start of the subject, or only the first, to found as it comes,
// until the deadline.
RegexObject::Outcome Execute(const RegexObject::Engine& engine, const std::u16string& subject,
                             const RegexObject::MatchFound& found, RegexObject::Clock::time_point deadline) {
  RegexScan scan(engine.code.get(), subject, 0, deadline);
  for (;;) {
    const RegexScan::Step step = scan.Next();
    if (step != RegexScan::Step::Match) return scan.Outcome(step);
    // The search ends after this match when found returns false or the pattern is not global. It
    // is reported as searched, with no lines left.
    if (!found(scan.Spans(), scan.Groups()) || !engine.global) return {true, 0, scan.RunawayLines()};
  }
}

}  // namespace

// Resetting the shared pointers drops only this object's hold, so a Copy keeps the engine and
// matches alive.
void RegexObject::Destroy() {
  engine_.reset();
  matches_.reset();
  subject_.reset();
}

// The private copy constructor shares the engine and the matches and copies the subject string.
RegexObject RegexObject::Copy() const { return RegexObject(*this); }

bool RegexObject::Create(const Text& pattern, const Text& subject, bool caseSensitive, bool multiline, bool global,
                         bool replaceQuoteMarker) {
  return CreateOverUnicode(pattern, ToUtf16(subject), caseSensitive, multiline, global, replaceQuoteMarker);
}

bool RegexObject::CreateOverUnicode(const Text& pattern, std::u16string subject, bool caseSensitive, bool multiline,
                                    bool global, bool replaceQuoteMarker) {
  // Clearing first means a refused pattern keeps no earlier matches. The new engine is still
  // stored, so PatternText gives the refused pattern.
  engine_.reset();
  matches_.reset();
  auto engine = MakeEngine(pattern, caseSensitive, multiline, global, replaceQuoteMarker);
  subject_ = std::move(subject);
  if (engine->code) {
    auto matches = std::make_shared<Matches>();
    const auto keep = [&](const std::size_t* spans, std::size_t groups) {
      // Each match reports the same group count, and a search without matches leaves it at zero.
      matches->groups = groups;
      matches->offsets.insert(matches->offsets.end(), spans, spans + (groups + 1) * 2);
      return true;
    };
    // With no deadline, only a failed search leaves matches_ null and makes Create return false.
    if (Execute(*engine, *subject_, keep, Clock::time_point::max()).searched) matches_ = std::move(matches);
  }
  engine_ = std::move(engine);
  return matches_ != nullptr;
}

RegexObject::Outcome RegexObject::Scan(const Text& pattern, const SharedUnicode& subject, const MatchFound& found,
                                       Clock::time_point deadline) {
  // The same options as Create's defaults: case-insensitive, multiline, global, quote marker left
  // as it is.
  const std::shared_ptr<const Engine> engine = MakeEngine(pattern, false, true, true, false);
  if (!engine->code) return {};
  return subject->size() >= kHalvesFrom ? SearchInHalves(engine, subject, found, deadline)
                                        : Execute(*engine, *subject, found, deadline);
}

Text RegexObject::PatternText() const { return engine_ ? engine_->pattern : Text(); }

int RegexObject::MatchCount() const { return matches_ ? static_cast<int>(matches_->Count()) : 0; }

int RegexObject::SubmatchCount() const { return MatchCount() > 0 ? static_cast<int>(matches_->groups) : 0; }

std::optional<std::pair<std::size_t, std::size_t>> RegexObject::Span(int match, int group) const {
  if (!matches_ || match < 1 || static_cast<std::size_t>(match) > matches_->Count() || group < 0 ||
      static_cast<std::size_t>(group) > matches_->groups)
    return std::nullopt;
  // Example: with 2 groups, match 2 group 1 starts at offset ((2-1)*3+1)*2 = 8 and ends at offset
  // 9.
  const std::size_t at =
      ((static_cast<std::size_t>(match) - 1) * (matches_->groups + 1) + static_cast<std::size_t>(group)) * 2;
  const PCRE2_SIZE start = matches_->offsets[at];
  const PCRE2_SIZE end = matches_->offsets[at + 1];
  // A group that took no part has an unset start and gives nullopt, so its text is empty.
  if (start == PCRE2_UNSET || end < start) return std::nullopt;
  return std::make_pair(start, end);
}

Text RegexObject::SpanText(int match, int group, int* position) const {
  const auto span = Span(match, group);
  const Text text =
      span ? FromUtf16(std::u16string_view(*subject_).substr(span->first, span->second - span->first)) : Text();
  if (position) {
    // The byte offset of the text in the subject, searched from the match's start in
    // UTF-16 units taken as a 1-based byte position; a byte offset is never smaller.
    const auto whole = Span(match, 0);
    const int firstIndex = whole ? static_cast<int>(whole->first) : 0;
    const Text subject = subject_ ? FromUtf16(*subject_) : Text();
    const int found = FindText(subject, text, firstIndex, engine_ && engine_->ignoreCase);
    *position = found - 1 >= 0 ? found - 1 : -2;
  }
  return text;
}

Text RegexObject::MatchText(int match, int* position) const { return SpanText(match, 0, position); }

Text RegexObject::SubmatchText(int match, int submatch, int* position) const {
  // A submatch of 0 or less becomes -1, which Span refuses, so only capturing groups give text.
  return SpanText(match, submatch < 1 ? -1 : submatch, position);
}

Text RegexObject::ReplaceMatches(const Text& replacement) const {
  if (!engine_ || !matches_) return Text();
  const std::u16string& subject = *subject_;
  const std::u16string with = ToUtf16(replacement);
  const auto groups = static_cast<int>(matches_->groups);
  std::u16string result;
  std::size_t copied = 0;
  for (int m = 1; m <= MatchCount(); ++m) {
    const auto whole = *Span(m, 0);
    if (whole.first < copied) continue;  // a match reaching back into the previous one
    result.append(subject, copied, whole.first - copied);
    for (std::size_t i = 0; i < with.size(); ++i) {
      // next is NUL past the end of the replacement, so a trailing '$' is copied as it is.
      const char16_t next = i + 1 < with.size() ? with[i + 1] : u'\0';
      auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
      if (with[i] != u'$' || next == u'\0') {
        result.push_back(with[i]);
      } else if (next == u'$') {
        result.push_back(u'$');
        ++i;
      } else if (next == u'&') {
        result.append(subject, whole.first, whole.second - whole.first);
        ++i;
      } else if (next == u'`') {
        result.append(subject, 0, whole.first);
        ++i;
      } else if (next == u'\'') {
        result.append(subject, whole.second);
        ++i;
      } else if (isDigit(next)) {
        // Two digits when they name a group, else one, else the text stays as it is.
        int group = next - u'0';
        int length = 1;
        // Example: with 12 groups, "$12" takes group 12. With 5 groups, it takes group 1 and
        // copies the "2" as text.
        if (i + 2 < with.size() && isDigit(with[i + 2]) && group * 10 + (with[i + 2] - u'0') <= groups &&
            group * 10 + (with[i + 2] - u'0') >= 1) {
          group = group * 10 + (with[i + 2] - u'0');
          length = 2;
        }
        // "$0" or a group beyond the count: only the '$' is copied here, and the digits follow as
        // plain text in the next passes.
        if (group < 1 || group > groups) {
          result.push_back(u'$');
          continue;
        }
        if (const auto span = Span(m, group)) result.append(subject, span->first, span->second - span->first);
        i += static_cast<std::size_t>(length);
      } else {
        result.push_back(u'$');
      }
    }
    // The text between matches is copied from here at the next match, or after the loop.
    copied = whole.second;
  }
  result.append(subject, copied);
  return FromUtf16(result);
}

}  // namespace vt
