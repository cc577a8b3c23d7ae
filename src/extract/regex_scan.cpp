#include "extract/regex_scan.h"

#include <algorithm>

#include "text/codepage.h"

namespace vt {

namespace {

const Text& QuoteMarker() {
  static const Text marker = FromUtf8("#引号");
  return marker;
}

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

}  // namespace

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

RegexScan::RegexScan(const pcre2_code* code, const std::u16string& subject, std::size_t from,
                     RegexObject::Clock::time_point deadline)
    : code_(code),
      subject_(subject),
      deadline_(deadline),
      data_(pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free),
      context_(pcre2_match_context_create(nullptr), &pcre2_match_context_free),
      stack_(pcre2_jit_stack_create(64 * 1024, kJitStackMax, nullptr), &pcre2_jit_stack_free),
      offset_(from) {
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups_);
  if (!context_) return;
  pcre2_set_depth_limit(context_.get(), kDepthLimit);
  pcre2_set_heap_limit(context_.get(), kHeapLimitKiB);
  if (stack_) pcre2_jit_stack_assign(context_.get(), nullptr, stack_.get());
}

RegexScan::Step RegexScan::Next() {
  if (!data_ || !context_) return Step::Failed;
  const auto* units = reinterpret_cast<PCRE2_SPTR>(subject_.data());
  while (offset_ <= subject_.size()) {
    if (RegexObject::Clock::now() >= deadline_) return Step::Deadline;
    // Matches may start anywhere up to the stretch's end and reach beyond it.
    const PCRE2_SIZE stretchEnd =
        LineEnd(subject_, lineByLine_ ? offset_ : std::min<std::size_t>(subject_.size(), offset_ + kStretchUnits));
    pcre2_set_offset_limit(context_.get(), stretchEnd);
    pcre2_set_match_limit(context_.get(), lineByLine_ ? LineMatchLimit(stretchEnd - offset_) : kMatchLimit);
    const int result = pcre2_match(code_, units, subject_.size(), offset_, 0, data_.get(), context_.get());
    if (IsLimitHit(result) && !lineByLine_) {
      lineByLine_ = true;  // the same start again, one line at a time
      continue;
    }
    if (IsLimitHit(result)) ++runawayLines_;
    if (result == PCRE2_ERROR_NOMATCH || IsLimitHit(result)) {  // nothing in the stretch, or its line ran away
      if (stretchEnd >= subject_.size()) break;
      offset_ = NextLineStart(subject_, stretchEnd);
      continue;
    }
    if (result < 0) return Step::Failed;
    lineByLine_ = false;
    // The search goes on at the end of the match, one character further after an empty one.
    const PCRE2_SIZE* vector = Spans();
    PCRE2_SIZE next = vector[1];
    if (vector[1] <= vector[0] || next <= offset_) {
      const PCRE2_SIZE at = std::max(vector[1], offset_);
      const bool pair = at + 1 < subject_.size() && IsHighSurrogate(subject_[at]) && IsLowSurrogate(subject_[at + 1]);
      next = at + (pair ? 2 : 1);
    }
    offset_ = next;
    return Step::Match;
  }
  offset_ = subject_.size() + 1;
  return Step::End;
}

std::size_t RegexScan::LinesLeft() const { return LinesFrom(subject_, offset_); }

RegexObject::Outcome RegexScan::Outcome(Step step) const {
  return OutcomeOf(step, step == Step::Deadline ? LinesLeft() : 0, runawayLines_);
}

RegexObject::Outcome OutcomeOf(RegexScan::Step step, std::size_t linesLeft, std::size_t runawayLines) {
  switch (step) {
    case RegexScan::Step::Deadline:
      return {true, linesLeft, runawayLines};
    case RegexScan::Step::Failed:
      return {};
    default:
      return {true, 0, runawayLines};
  }
}

std::size_t LineStartFrom(const std::u16string& subject, std::size_t offset) {
  if (offset >= subject.size() || IsLineStart(subject, offset)) return offset;
  return std::min(subject.size(), NextLineStart(subject, LineEnd(subject, offset)));
}

}  // namespace vt
