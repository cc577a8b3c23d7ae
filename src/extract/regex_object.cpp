#include "extract/regex_object.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>

#include "text/codepage.h"

namespace vt {

namespace {

// Bounds for what a user's pattern may cost at one start position: beyond them that start
// fails instead of running for hours.
constexpr std::uint32_t kMatchLimit = 10'000'000;
constexpr std::uint32_t kDepthLimit = 1'000'000;
constexpr std::uint32_t kHeapLimitKiB = 512 * 1024;
constexpr std::size_t kJitStackMax = 64 * 1024 * 1024;
// Once a start has run into the limits, each line is searched on its own with a far smaller
// match limit, so that a line running away costs a fraction of a millisecond instead of tens.
// It grows with the line: a long line that matches in linear time is still searched in full.
constexpr std::uint32_t kLineMatchLimit = 200'000;
constexpr std::uint32_t kLineMatchLimitPerUnit = 8;
// The search looks at its deadline between stretches of whole lines of about this many
// UTF-16 units, so that it stops in good time whatever the pattern costs per line.
constexpr std::size_t kStretchUnits = 4096;

const Text& QuoteMarker() {
  static const Text marker = FromUtf8("#引号");
  return marker;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

// The line breaks of the engine's newline convention (any Unicode line break).
bool IsLineBreak(char16_t unit) {
  return (unit >= u'\n' && unit <= u'\r') || unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

std::size_t LineEnd(const std::u16string& subject, std::size_t from) {
  while (from < subject.size() && !IsLineBreak(subject[from])) ++from;
  return from;
}

std::size_t NextLineStart(const std::u16string& subject, std::size_t lineEnd) {
  const bool crlf = lineEnd + 1 < subject.size() && subject[lineEnd] == u'\r' && subject[lineEnd + 1] == u'\n';
  return lineEnd + (crlf ? 2 : 1);
}

bool IsLineStart(const std::u16string& subject, std::size_t at) {
  return at == 0 || (IsLineBreak(subject[at - 1]) && !(subject[at - 1] == u'\r' && subject[at] == u'\n'));
}

// The lines from the offset to the end: the rest of a line counts unless it is only the line
// break; an empty line counts.
std::size_t LinesFrom(const std::u16string& subject, std::size_t from) {
  if (from < subject.size() && IsLineBreak(subject[from]) && !IsLineStart(subject, from))
    from = NextLineStart(subject, from);
  std::size_t lines = 0;
  for (; from < subject.size(); from = NextLineStart(subject, LineEnd(subject, from))) ++lines;
  return lines;
}

std::uint32_t LineMatchLimit(std::size_t lineLength) {
  return static_cast<std::uint32_t>(
      std::min<std::size_t>(kMatchLimit, kLineMatchLimit + kLineMatchLimitPerUnit * lineLength));
}

bool IsLimitHit(int result) {
  return result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT ||
         result == PCRE2_ERROR_JIT_STACKLIMIT || result == PCRE2_ERROR_NOMEMORY;
}
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

struct RegexObject::Engine {
  bool ignoreCase = true;
  bool multiline = true;
  bool global = true;
  Text pattern;
  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, &pcre2_code_free};
};

struct RegexObject::Matches {
  std::size_t groups = 0;           // capturing groups of the pattern
  std::vector<PCRE2_SIZE> offsets;  // (groups + 1) start/end pairs per match
  std::size_t Count() const { return offsets.size() / ((groups + 1) * 2); }
};

namespace {

std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> Compile(const std::u16string& pattern,
                                                                const RegexObject::Engine& engine) {
  std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
      pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
  std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                          PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY | PCRE2_USE_OFFSET_LIMIT;
  if (engine.ignoreCase) options |= PCRE2_CASELESS;
  if (engine.multiline) options |= PCRE2_MULTILINE;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &errorOffset,
                    context.get()),
      &pcre2_code_free);
  if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // falls back to the interpreter
  return code;
}

// Hands every match from the start of the subject, or only the first, to found as it comes,
// until the deadline. The search goes through the subject a stretch of lines at a time. The
// limits bound the work at one start, and a start that runs into them ends the attempt; the
// search then goes on one line at a time from the same place: the line that runs away yields
// nothing and the search resumes at the next line, so one bad line costs only itself, never
// the matches of the others.
RegexObject::Outcome Execute(const RegexObject::Engine& engine, const std::u16string& subject,
                             const RegexObject::MatchFound& found, RegexObject::Clock::time_point deadline) {
  pcre2_code* code = engine.code.get();
  std::uint32_t groups = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
  std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context(pcre2_match_context_create(nullptr),
                                                                                    &pcre2_match_context_free);
  std::unique_ptr<pcre2_jit_stack, decltype(&pcre2_jit_stack_free)> stack(
      pcre2_jit_stack_create(64 * 1024, kJitStackMax, nullptr), &pcre2_jit_stack_free);
  if (!data || !context) return {};
  pcre2_set_depth_limit(context.get(), kDepthLimit);
  pcre2_set_heap_limit(context.get(), kHeapLimitKiB);
  if (stack) pcre2_jit_stack_assign(context.get(), nullptr, stack.get());

  const auto* units = reinterpret_cast<PCRE2_SPTR>(subject.data());
  PCRE2_SIZE offset = 0;
  bool lineByLine = false;
  std::size_t runawayLines = 0;
  while (offset <= subject.size()) {
    if (RegexObject::Clock::now() >= deadline) return {true, LinesFrom(subject, offset), runawayLines};
    // Matches may start anywhere up to the stretch's end and reach beyond it.
    const PCRE2_SIZE stretchEnd =
        LineEnd(subject, lineByLine ? offset : std::min<std::size_t>(subject.size(), offset + kStretchUnits));
    pcre2_set_offset_limit(context.get(), stretchEnd);
    pcre2_set_match_limit(context.get(), lineByLine ? LineMatchLimit(stretchEnd - offset) : kMatchLimit);
    const int result = pcre2_match(code, units, subject.size(), offset, 0, data.get(), context.get());
    if (IsLimitHit(result) && !lineByLine) {
      lineByLine = true;  // the same start again, one line at a time
      continue;
    }
    if (IsLimitHit(result)) ++runawayLines;
    if (result == PCRE2_ERROR_NOMATCH || IsLimitHit(result)) {  // nothing in the stretch, or its line ran away
      if (stretchEnd >= subject.size()) break;
      offset = NextLineStart(subject, stretchEnd);
      continue;
    }
    if (result < 0) return {};
    lineByLine = false;
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    if (!found(vector, groups) || !engine.global) break;
    // The scan goes on at the end of the match, one character further after an empty one.
    PCRE2_SIZE next = vector[1];
    if (vector[1] <= vector[0] || next <= offset) {
      const PCRE2_SIZE at = std::max(vector[1], offset);
      const bool pair = at + 1 < subject.size() && IsHighSurrogate(subject[at]) && IsLowSurrogate(subject[at + 1]);
      next = at + (pair ? 2 : 1);
    }
    offset = next;
  }
  return {true, 0, runawayLines};
}

std::shared_ptr<RegexObject::Engine> MakeEngine(const Text& pattern, bool caseSensitive, bool multiline, bool global,
                                                bool replaceQuoteMarker) {
  auto engine = std::make_shared<RegexObject::Engine>();
  engine->ignoreCase = !caseSensitive;
  engine->multiline = multiline;
  engine->global = global;
  engine->pattern = replaceQuoteMarker ? ReplaceText(pattern, QuoteMarker(), "\"") : pattern;
  engine->code = Compile(ToUtf16(engine->pattern), *engine);
  return engine;
}

}  // namespace

void RegexObject::Destroy() {
  engine_.reset();
  matches_.reset();
  subject_.reset();
}

RegexObject RegexObject::Copy() const { return RegexObject(*this); }

bool RegexObject::Create(const Text& pattern, const Text& subject, bool caseSensitive, bool multiline, bool global,
                         bool replaceQuoteMarker) {
  return CreateOverUnicode(pattern, ToUtf16(subject), caseSensitive, multiline, global, replaceQuoteMarker);
}

bool RegexObject::CreateOverUnicode(const Text& pattern, std::u16string subject, bool caseSensitive, bool multiline,
                                    bool global, bool replaceQuoteMarker) {
  engine_.reset();
  matches_.reset();
  auto engine = MakeEngine(pattern, caseSensitive, multiline, global, replaceQuoteMarker);
  subject_ = std::move(subject);
  if (engine->code) {
    auto matches = std::make_shared<Matches>();
    const auto keep = [&](const std::size_t* spans, std::size_t groups) {
      matches->groups = groups;
      matches->offsets.insert(matches->offsets.end(), spans, spans + (groups + 1) * 2);
      return true;
    };
    if (Execute(*engine, *subject_, keep, Clock::time_point::max()).searched) matches_ = std::move(matches);
  }
  engine_ = std::move(engine);
  return matches_ != nullptr;
}

RegexObject::Outcome RegexObject::Scan(const Text& pattern, const std::u16string& subject, const MatchFound& found,
                                       Clock::time_point deadline) {
  const auto engine = MakeEngine(pattern, false, true, true, false);
  return engine->code ? Execute(*engine, subject, found, deadline) : Outcome{};
}

Text RegexObject::PatternText() const { return engine_ ? engine_->pattern : Text(); }

int RegexObject::MatchCount() const { return matches_ ? static_cast<int>(matches_->Count()) : 0; }

int RegexObject::SubmatchCount() const { return MatchCount() > 0 ? static_cast<int>(matches_->groups) : 0; }

std::optional<std::pair<std::size_t, std::size_t>> RegexObject::Span(int match, int group) const {
  if (!matches_ || match < 1 || static_cast<std::size_t>(match) > matches_->Count() || group < 0 ||
      static_cast<std::size_t>(group) > matches_->groups)
    return std::nullopt;
  const std::size_t at =
      ((static_cast<std::size_t>(match) - 1) * (matches_->groups + 1) + static_cast<std::size_t>(group)) * 2;
  const PCRE2_SIZE start = matches_->offsets[at];
  const PCRE2_SIZE end = matches_->offsets[at + 1];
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
        if (i + 2 < with.size() && isDigit(with[i + 2]) && group * 10 + (with[i + 2] - u'0') <= groups &&
            group * 10 + (with[i + 2] - u'0') >= 1) {
          group = group * 10 + (with[i + 2] - u'0');
          length = 2;
        }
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
    copied = whole.second;
  }
  result.append(subject, copied);
  return FromUtf16(result);
}

}  // namespace vt
