/*
 * Tests ExtractionPattern against a reference composition with doubled blanks on subjects whose
 * records spread over lines, carry extra blanks or lack parts. It also checks that long runs of
 * blank lines stay fast and that a runaway line leaves the other records found. Records turns each
 * match into its whole text and three groups through RegexObject, so two patterns are compared by
 * what they extract. Last, VisitorNumberPattern must take the number after the first label.
 */
#include <gtest/gtest.h>

#include "code_page_literal.h"
#include "extract/extraction.h"

namespace vt {

namespace {

// The pattern as first composed, with doubled blanks; the program's composition must find
// exactly the same records.
Text DoubledBlanksPattern(const Text& lineStart, const Text& itemTitle) {
  // The reference: the line start, group 1 up to the item title, group 2 up to the visitor label,
  // group 3 to the end of the line, with each run of blanks written as two \s*.
  return Concat("^", lineStart, R"((.*?)\s*\s*)", itemTitle, G(R"(\s*(.*?)\s*\s*访客(.*?)\s*$)"));
}

std::vector<std::vector<Text>> Records(const Text& pattern, const Text& subject) {
  RegexObject regex;
  regex.Create(pattern, subject);
  std::vector<std::vector<Text>> records;
  // Matches are numbered from 1; each record is the whole match followed by submatches 1 to 3.
  for (int i = 1; i <= regex.MatchCount(); ++i)
    records.push_back(
        {regex.MatchText(i), regex.SubmatchText(i, 1), regex.SubmatchText(i, 2), regex.SubmatchText(i, 3)});
  return records;
}

TEST(ExtractionPattern, FindsTheSameRecordsAsTheDoubledBlanksComposition) {
  const struct {
    const char* lineStart;
    const char* title;
    const char* subject;
  } cases[] = {
      {"A", "B", "A src1 B\r\nloc1\r\n访客7\r\n"},
      {"A", "B", "A src1\r\nB\r\nloc1\r\n访客7\r\n"},
      {"A", "B", "A src1 B\r\n访客7\r\n"},
      {"A", "B", " A src1 B\r\nloc1\r\n访客7\r\n"},
      {"A", "B", "A src1 B\r\n\r\n  \r\n loc1  \r\n \u3000访客 7 \r\n\r\nA s2 B 访客8"},
      {"A", "B", "A x\r\nA y B\r\nl\r\n访客1\r\nA z B\r\n访客2 访客3\r\n"},
      {"", "B", "src B loc 访客 9\r\nB\r\n访客"},
      {"A", "B.", "a s bx\r\nloc\u00A0\r\n访客 5"},
      {"(A)", "B", "A s B\r\nl\r\n访客 5"},
      {"A", "B", "A s B l 访客 x 访客 y\r\n"},
      {"A", "B", "A s B\r\nl1 访客\r\n"},
  };
  // The two record lists are compared whole, so a record found by only one pattern, or a group
  // split differently, fails the case, and the subject is printed.
  for (const auto& c : cases) {
    const Text subject = G(c.subject);
    EXPECT_EQ(Records(ExtractionPattern(G(c.lineStart), G(c.title)), subject),
              Records(DoubledBlanksPattern(G(c.lineStart), G(c.title)), subject))
        << c.subject;
  }
}

TEST(ExtractionPattern, ARecordSpreadOverLinesGivesItsThreeGroups) {
  // The record spans three lines: the title ends the first, the location is the second, and the
  // number follows the label on the third.
  const auto records = Records(ExtractionPattern("A", "B"), G("A src1 B\r\nloc1\r\n访客7\r\n"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][1], " src1");  // the blank right after the line-start text stays
  EXPECT_EQ(records[0][2], "loc1");
  EXPECT_EQ(records[0][3], "7");
}

TEST(ExtractionPattern, LongRunsOfBlankLinesCostLinearTime) {
  // Quadratic with doubled blanks: this paste would take minutes.
  Text subject = "A src\r\n";
  // 100000 empty lines between the line start and the title, then 100000 one-blank lines before
  // the location; only a composition that is linear over blanks finishes in time.
  for (int i = 0; i < 100000; ++i) subject += "\r\n";
  subject += G("B\r\n");
  for (int i = 0; i < 100000; ++i) subject += " \r\n";
  subject += G("loc\r\n访客1\r\n");
  const auto records = Records(ExtractionPattern("A", "B"), subject);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][2], "loc");
}

TEST(ExtractionPattern, OneRunawayLineLeavesEveryOtherRecord) {
  Text records;
  // A thousand well-formed records, so a count of 1000 shows the runaway line cost none of them.
  for (int i = 0; i < 1000; ++i) records += G("A src B\r\nloc\r\n访客1\r\n");
  const Text runaway = Concat("A", Text(1'000'000, 'x'), "\r\n");
  const struct {
    const char* what;
    Text title;
    Text subject;
    std::size_t count;
  } cases[] = {
      {"empty title, the long line last", "", Concat(records, runaway), 1000},
      {"empty title, the long line first", "", Concat(runaway, records), 1000},
      {"backtracking title", "(a+)+$", G("A s aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!\r\nA t aa\r\nl\r\n访客2\r\n"), 1},
      // Searched on its own after the line that ran away, the long line still gets its due.
      {"a long record right after it", "X(?:a|aa)*c",
       Concat("A X", Text(36, 'a'), G("d\r\nA "), Text(200'000, 'x'), G(" Xaac\r\nl\r\n访客2\r\n")), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Records(ExtractionPattern("A", c.title), c.subject).size(), c.count) << c.what;
}

TEST(VisitorNumberPattern, TakesTheNumberAfterTheFirstVisitorNumberLabel) {
  RegexObject regex;
  // The label appears twice; submatch 1 of match 1 must be the first label's number, with its
  // surrounding blanks dropped.
  regex.Create(VisitorNumberPattern(), G("x\r\n访客编号  A123 \r\n访客编号 9\r\n"));
  EXPECT_EQ(regex.SubmatchText(1, 1), "A123");
}

}  // namespace

}  // namespace vt
