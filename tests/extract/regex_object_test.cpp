/*
 * Tests RegexObject's dialect and its behaviour at the edges: case folding, multiline anchors,
 * line breaks, web-page blanks, the global flag, failures that must leave the object usable,
 * runaway patterns kept to their own lines, deadlines in Scan, the quote marker, byte positions,
 * replacement references, copies and invalid bytes. Matches and submatches are numbered from 1
 * throughout. Scan is driven directly with a shared UTF-16 subject, a callback that receives each
 * match's spans, and a deadline.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "code_page_literal.h"
#include "extract/regex_object.h"
#include "text/codepage.h"

namespace vt {

namespace {

TEST(RegexObject, IgnoresCaseByDefault) {
  RegexObject regex;
  // The third argument of Create is case sensitivity, off when left out.
  EXPECT_TRUE(regex.Create("abc", "xxABCxx"));
  EXPECT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "ABC");
  EXPECT_TRUE(regex.Create("abc", "xxABCxx", /*caseSensitive=*/true));
  EXPECT_EQ(regex.MatchCount(), 0);
}

TEST(RegexObject, FindsEveryLineWithMultilineAnchorsAndLazyGroups) {
  RegexObject regex;
  // $ matches before each CR LF and the lazy group stops before the trailing blanks, so each line
  // gives its own number.
  ASSERT_TRUE(regex.Create(G(R"(访客编号\s*(.*?)\s*$)"), G("访客编号 123\r\n访客编号 456\r\n")));
  ASSERT_EQ(regex.MatchCount(), 2);
  EXPECT_EQ(regex.SubmatchText(1, 1), "123");
  EXPECT_EQ(regex.SubmatchText(2, 1), "456");
  EXPECT_EQ(regex.SubmatchCount(), 1);
}

TEST(RegexObject, DotNeverMatchesALineBreak) {
  RegexObject regex;
  // None of the three separators between an a and a b lets the dot through, so nothing matches.
  EXPECT_TRUE(regex.Create("a.b",
                           "a\nb a\rb a\xE2\x80\xA8"
                           "b"));
  EXPECT_EQ(regex.MatchCount(), 0);
}

TEST(RegexObject, BlankClassTakesWebPageSpaces) {
  // No-break space and ideographic space, as text pasted from a web page carries them.
  RegexObject regex;
  ASSERT_TRUE(regex.Create(R"(a\s+b)", Concat("a", G("\u00A0\u3000"), "\tb")));
  EXPECT_EQ(regex.MatchCount(), 1);
}

TEST(RegexObject, GlobalOffFindsOnlyTheFirstMatch) {
  RegexObject regex;
  // Only the fifth argument, global, is false here; the second Create leaves it at its default, so
  // every match is found.
  ASSERT_TRUE(regex.Create("x", "xxx", false, true, /*global=*/false));
  EXPECT_EQ(regex.MatchCount(), 1);
  ASSERT_TRUE(regex.Create("x*", "ab"));
  EXPECT_EQ(regex.MatchCount(), 3);  // empty matches at 0, 1 and 2, one character apart
}

TEST(RegexObject, FailuresYieldEmptyValuesAndLeaveTheObjectUsable) {
  const struct {
    const char* what;
    Text pattern;
    Text subject;
    bool created;
    int match;
    int submatch;
    Text matchText;
  } cases[] = {
      {"unbalanced parenthesis", "(ab", "ab", false, 1, 1, ""},
      {"submatch beyond the groups", "(a)(b)(c)", "abc", true, 1, 4, "abc"},
      {"submatch far beyond the groups", "(a)(b)(c)", "abc", true, 1, 5, "abc"},
      {"group that took no part", "(x)?abc", "abc", true, 1, 1, "abc"},
      {"match index 0", "(a)", "a", true, 0, 1, ""},
      {"negative match index", "(a)", "a", true, -1, 1, ""},
      {"match beyond the count", "(a)", "a", true, 2, 1, ""},
      {"no match at all", "(z)", "abc", true, 1, 1, ""},
      {"runaway backtracking", "(a+)+$", Concat(Text(40, 'a'), "b"), true, 1, 1, ""},
  };
  // Each case runs on a fresh object, and that same object must then succeed with a new pattern,
  // so a failed Create or an index out of range leaves it working.
  for (const auto& c : cases) {
    RegexObject regex;
    EXPECT_EQ(regex.Create(c.pattern, c.subject), c.created) << c.what;
    // Every case asks for a submatch that is absent: beyond the groups, in a group that took no
    // part, in a match that does not exist, or after a pattern that failed or ran away.
    EXPECT_EQ(regex.SubmatchText(c.match, c.submatch), "") << c.what;
    // The whole match is still given when only the submatch index is out of range; a runaway
    // pattern creates but yields no match.
    EXPECT_EQ(regex.MatchText(c.match), c.matchText) << c.what;
    ASSERT_TRUE(regex.Create("(b)", "abc")) << c.what;
    EXPECT_EQ(regex.SubmatchText(1, 1), "b") << c.what;
  }
}

TEST(RegexObject, ALineThatRunsIntoTheLimitsCostsOnlyItsOwnMatches) {
  const Text runaway = Concat(Text(40, 'a'), "b");
  Text everyLine = "aa\n";  // a pattern that runs away on line after line still reaches the last
  for (int i = 0; i < 1000; ++i) everyLine += Concat(runaway, "\n");
  const struct {
    const char* what;
    Text subject;
    std::vector<Text> matches;
    std::size_t runawayLines;  // what a scan counts, to be told
  } cases[] = {
      {"before it", Concat("aa\r\n", runaway), {"aa"}, 1},
      {"after it", Concat(runaway, "\r\naaa"), {"aaa"}, 1},
      {"round it, far apart", Concat("a\n", Text(5000, '\n'), runaway, "\r", runaway, "\r\nx\r\naa"), {"a", "aa"}, 2},
      {"on line after line", Concat(everyLine, "aaa"), {"aa", "aaa"}, 1000},
  };
  for (const auto& c : cases) {
    RegexObject regex;
    // (a+)+$ runs away on each line of 40 a's ending in b, yet the short all-a lines before,
    // between or after still match.
    EXPECT_TRUE(regex.Create("(a+)+$", c.subject)) << c.what;
    std::vector<Text> found;
    for (int i = 1; i <= regex.MatchCount(); ++i) found.push_back(regex.MatchText(i));
    EXPECT_EQ(found, c.matches) << c.what;
    // The callback accepts every match and the deadline is a minute off, so runawayLines counts
    // only lines the pattern ran away on, none cut short by time.
    const auto scanned = RegexObject::Scan(
        "(a+)+$", std::make_shared<const std::u16string>(ToUtf16(c.subject)),
        [](const std::size_t*, std::size_t) { return true; }, RegexObject::Clock::now() + std::chrono::minutes(1));
    EXPECT_EQ(scanned.runawayLines, c.runawayLines) << c.what;
  }
}

TEST(RegexObject, AScanPastItsDeadlineStopsAndCountsTheLinesItLeft) {
  const struct {
    const char* what;
    Text pattern;
    Text subject;
    bool outlastTheDeadline;  // the first match is handed over only after the deadline
    std::vector<std::u16string> found;
    std::size_t linesLeft;
  } cases[] = {
      {"in time", R"(x\d)", "x1 y\r\nx2\r\n\r\nx3", false, {u"x1", u"x2", u"x3"}, 0},
      // The rest of the line the match is on counts as a line; so does an empty line.
      {"past the deadline", R"(x\d)", "x1 y\r\nx2\r\n\r\nx3", true, {u"x1"}, 4},
      {"a match up to the end of its line", R"(x\d)", "x1\rx2\n", true, {u"x1"}, 1},
      {"a match up to the middle of a CR LF", "x\\d\r", "x1\r\nx2", true, {u"x1\r"}, 1},
  };
  for (const auto& c : cases) {
    const auto shared = std::make_shared<const std::u16string>(ToUtf16(c.subject));
    const std::u16string& subject = *shared;
    // A 10 ms deadline; the cases that outlast it wait in the callback until it has passed, so
    // Scan stops after the first match.
    const auto deadline = RegexObject::Clock::now() + std::chrono::milliseconds(10);
    std::vector<std::u16string> found;
    const auto outcome = RegexObject::Scan(
        c.pattern, shared,
        [&](const std::size_t* spans, std::size_t) {
          // spans[0] and spans[1] are the start and end of the whole match, in UTF-16 units of the
          // shared subject.
          found.push_back(subject.substr(spans[0], spans[1] - spans[0]));
          // Not sleep_until alone: under Wine it may wake a little before the clock's deadline.
          while (c.outlastTheDeadline && RegexObject::Clock::now() <= deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return true;
        },
        deadline);
    EXPECT_TRUE(outcome.searched) << c.what;
    EXPECT_EQ(found, c.found) << c.what;
    // Past the deadline in "x1 y\r\nx2\r\n\r\nx3", the lines left are " y", "x2", the empty line
    // and "x3": 4; in the last two cases only "x2" is left, with no extra line for the LF after a
    // CR or a final LF.
    EXPECT_EQ(outcome.linesLeft, c.linesLeft) << c.what;
  }
}

TEST(RegexObject, CountsAreZeroWithoutMatches) {
  RegexObject regex;
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.SubmatchCount(), 0);
  EXPECT_EQ(regex.PatternText(), "");
  regex.EmptyOperation();
  EXPECT_TRUE(regex.Create("(a)(b)", "xyz"));
  // SubmatchCount is 0 without a match even though the pattern has two groups, and a failed Create
  // still keeps its pattern text.
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.SubmatchCount(), 0);
  EXPECT_FALSE(regex.Create("(", "x"));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.PatternText(), "(");
}

TEST(RegexObject, QuoteMarkerBecomesADoubleQuote) {
  RegexObject regex;
  const Text marker = G("#引号");
  // The sixth argument turns the marker into a double quote, in the stored pattern text too.
  ASSERT_TRUE(regex.Create(Concat(marker, "(a)", marker), "x\"a\"y", false, true, true, true));
  EXPECT_EQ(regex.SubmatchText(1, 1), "a");
  EXPECT_EQ(regex.PatternText(), "\"(a)\"");
  ASSERT_TRUE(regex.Create(Concat(marker, "a", marker), "\"a\""));
  EXPECT_EQ(regex.MatchCount(), 0);  // without the flag the marker is literal text
}

TEST(RegexObject, PositionIsTheByteOffsetOfTheTextInTheSubject) {
  RegexObject regex;
  // The character before b takes two bytes in the code page, so the position is byte offset 2, not
  // UTF-16 offset 1.
  ASSERT_TRUE(regex.Create("b", G("中b")));
  int position = 99;
  EXPECT_EQ(regex.MatchText(1, &position), "b");
  EXPECT_EQ(position, 2);
  ASSERT_TRUE(regex.Create("(x?)(b)", G("中b")));
  EXPECT_EQ(regex.SubmatchText(1, 2, &position), "b");
  EXPECT_EQ(position, 2);
  EXPECT_EQ(regex.SubmatchText(1, 1, &position), "");
  EXPECT_EQ(position, 0);  // an empty text is found where the rest of the subject is not empty
  // A match index past the count gives an empty text and position 0.
  EXPECT_EQ(regex.MatchText(5, &position), "");
  EXPECT_EQ(position, 0);
}

TEST(RegexObject, ReplaceFollowsTheDialectsReferences) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("(a)(b)?", "xaby a"));
  // $2 and $1 are groups and an unmatched group gives empty text; $& is the whole match, $$ one
  // dollar, while $9 beyond the groups and a trailing $ stay literal; $` is the subject before the
  // match, "x" for the first and "xaby " for the second.
  EXPECT_EQ(regex.ReplaceMatches("[$2$1]"), "x[ba]y [a]");
  EXPECT_EQ(regex.ReplaceMatches("$&$$$9$"), "xab$$9$y a$$9$");
  EXPECT_EQ(regex.ReplaceMatches("<$`>"), "x<x>y <xaby >");
  ASSERT_TRUE(regex.Create("a", "aXa", false, true, /*global=*/false));
  // With global off only the first a is replaced and the rest of the subject is kept.
  EXPECT_EQ(regex.ReplaceMatches("b"), "bXa");
  RegexObject empty;
  // An object never created gives an empty text rather than the replacement.
  EXPECT_EQ(empty.ReplaceMatches("b"), "");
}

TEST(RegexObject, CopySharesMatchesAndDestroyEmpties) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("(\\d+)", "a1b22"));
  // The copy shares the matches, so Destroy on the original empties only the original.
  RegexObject copy = regex.Copy();
  regex.Destroy();
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(copy.MatchCount(), 2);
  EXPECT_EQ(copy.SubmatchText(2, 1), "22");
}

TEST(RegexObject, FirstIndexCountsUtf16UnitsAcrossInvalidBytes) {
  // An invalid byte travels as one unit that nothing matches; the text around it stays.
  RegexObject regex;
  ASSERT_TRUE(regex.Create("(b+)",
                           "a\xFF"
                           "bb"));
  // The invalid byte sits between a and bb, and the group still takes both b's after it.
  EXPECT_EQ(regex.SubmatchText(1, 1), "bb");
  ASSERT_TRUE(regex.Create("a.b",
                           "a\xFF"
                           "b"));
  // The dot does not match the invalid byte's unit, so a.b finds nothing.
  EXPECT_EQ(regex.MatchCount(), 0);
}

}  // namespace

}  // namespace vt
