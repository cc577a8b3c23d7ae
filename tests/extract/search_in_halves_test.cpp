// A long subject searched in two halves at once gives what one pass from the start gives: the
// same matches in the same order, the same lines that ran away, wherever matches meet the
// middle.
#include "extract/search_in_halves.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/codepage.h"

namespace vt {

namespace {

struct Searched {
  std::vector<std::size_t> spans;  // every group's start and end, match after match
  std::size_t runawayLines = 0;
  bool operator==(const Searched&) const = default;
};

constexpr auto kNoDeadline = RegexObject::Clock::time_point::max();

Searched InOnePass(const RegexObject::Engine& engine, const std::u16string& subject) {
  Searched searched;
  RegexScan scan(engine.code.get(), subject, 0, kNoDeadline);
  while (scan.Next() == RegexScan::Step::Match)
    searched.spans.insert(searched.spans.end(), scan.Spans(), scan.Spans() + (scan.Groups() + 1) * 2);
  searched.runawayLines = scan.RunawayLines();
  return searched;
}

Searched InHalves(const std::shared_ptr<const RegexObject::Engine>& engine, const SharedUnicode& subject,
                  std::size_t stopAfter = SIZE_MAX) {
  Searched searched;
  std::size_t matches = 0;
  const auto outcome = SearchInHalves(
      engine, subject,
      [&](const std::size_t* spans, std::size_t groups) {
        searched.spans.insert(searched.spans.end(), spans, spans + (groups + 1) * 2);
        return ++matches < stopAfter;
      },
      kNoDeadline);
  EXPECT_TRUE(outcome.searched);
  searched.runawayLines = outcome.runawayLines;
  return searched;
}

// The text repeated until it is long enough for two halves, with the middle piece at the middle.
std::u16string Around(const std::u16string& repeated, const std::u16string& middle) {
  std::u16string half;
  while (half.size() < kHalvesFrom / 2 + 1000) half += repeated;
  return half + middle + half;
}

TEST(SearchInHalves, FindsWhatOnePassFinds) {
  const std::u16string record = u"来源：淘宝\r\n\r\n  宝贝 12 访客 7\r\n噪声\r\n";
  const std::u16string runaway = u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab\r\n";
  const struct {
    const char* what;
    const char* pattern;  // UTF-8
    std::u16string subject;
  } cases[] = {
      {"records over lines", R"(^来源：(.*?)\s*宝贝\s*+(.*?)\s*+访客(.*?)\s*$)", Around(record, u"")},
      {"a record across the middle", R"(^来源：(.*?)\s*宝贝\s*+(.*?)\s*+访客(.*?)\s*$)",
       Around(record, u"来源：中间\r\n" + std::u16string(3000, u'\n') + u"宝贝 1 访客 2\r\n")},
      // One match from the first half far into the second: the second half's own matches
      // inside it are not this search's.
      {"one match over the middle", R"(x[^y]*y)", Around(u"x1 y x2\r\n", u"x" + std::u16string(5000, u'-') + u"y")},
      {"empty matches", "z*", Around(u"zz a\r\n\U0001F600", u"")},
      {"nothing in the second half", "only", u"only\r\n" + Around(u"no match here\r\n", u"")},
      {"nothing in the first half", "only", Around(u"no match here\r\n", u"") + u"only\r\n"},
      {"lines that run away in both halves", "(a+)+$",
       runaway + Around(u"aa\r\n" + std::u16string(2000, u'.') + u"\r\n", runaway) + runaway + u"aaa\r\n"},
  };
  for (const auto& c : cases) {
    const std::shared_ptr<const RegexObject::Engine> engine = MakeEngine(FromUtf8(c.pattern), false, true, true, false);
    ASSERT_TRUE(engine->code) << c.what;
    const auto subject = std::make_shared<const std::u16string>(c.subject);
    const Searched expected = InOnePass(*engine, *subject);
    EXPECT_EQ(InHalves(engine, subject), expected) << c.what;
  }
}

TEST(SearchInHalves, StopsWhereTheFinderSays) {
  const auto engine = MakeEngine(R"(^r(\d))", false, true, true, false);
  const auto subject = std::make_shared<const std::u16string>(Around(u"r1\r\n", u""));
  const Searched all = InOnePass(*engine, *subject);
  const std::size_t matches = all.spans.size() / 4;
  for (const std::size_t stopAfter : {std::size_t{1}, matches / 2, matches / 2 + 1, matches - 1}) {
    const Searched some = InHalves(engine, subject, stopAfter);
    EXPECT_EQ(some.spans, std::vector<std::size_t>(all.spans.begin(), all.spans.begin() + stopAfter * 4)) << stopAfter;
  }
}

}  // namespace

}  // namespace vt
