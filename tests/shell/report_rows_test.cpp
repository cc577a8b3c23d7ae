/*
 * Checks ReportRows, a four-column list whose rows are either the list's own cells or rows of
 * pieces into one shared UTF-16 text. AppendNumberedRows puts each piece row's cells into columns
 * 1 to 3 and its number into column 0. The cases cover reading and changing cells, column
 * snapshots that outlive later edits, sorting by item data, and numbering starting again after
 * DeleteAllRows.
 */
#include <gtest/gtest.h>

#include "shell/report_rows.h"
#include "text/codepage.h"

namespace vt {

namespace {

// Two rows of the record list's form over one shared text: "a", "bb", "" and "c", "", "dd".
PieceRows TwoRows(const SharedUnicode& text) {
  PieceRows rows;
  rows.text = text;
  rows.piecesPerRow = 3;
  // Each pair is a start and a length in the text: in "abbcdd", {1, 2} is "bb", {4, 2} is "dd",
  // and {0, 0} is an empty cell.
  rows.pieces = {{0, 1}, {1, 2}, {0, 0}, {3, 1}, {0, 0}, {4, 2}};
  return rows;
}

std::vector<TextArray> AllCells(const ReportRows& rows) {
  std::vector<TextArray> cells;
  for (int row = 0; row < rows.RowCount(); ++row) {
    cells.emplace_back();
    for (int column = 0; column < rows.ColumnCount(); ++column) cells.back().push_back(rows.CellText(row, column));
  }
  return cells;
}

class ReportRowsTest : public ::testing::Test {
 protected:
  SharedUnicode text_ = std::make_shared<const std::u16string>(u"abbcdd");
  // The list has four columns: the row number and the three pieces of each row.
  ReportRows rows_{4};
};

TEST_F(ReportRowsTest, RowsOfPiecesAreNumberedOnAndReadAsTexts) {
  rows_.AppendRow();
  rows_.SetCellText(0, 1, "own");
  rows_.AppendNumberedRows(TwoRows(text_));
  // The row numbers follow the rows already in the list, so the two piece rows after one own row
  // are numbered 2 and 3, while the own row has no number.
  EXPECT_EQ(AllCells(rows_), (std::vector<TextArray>{{"", "own", "", ""}, {"2", "a", "bb", ""}, {"3", "c", "", "dd"}}));
  EXPECT_EQ(rows_.CellUnicode(2, 3), u"dd");
  // Row 3 and column 4 lie past the list's edges and read as empty text.
  EXPECT_EQ(rows_.CellText(3, 0), "");
  EXPECT_EQ(rows_.CellText(1, 4), "");
}

TEST_F(ReportRowsTest, ARowOfPiecesTakesAChangedCellAndKeepsItsOthers) {
  rows_.AppendNumberedRows(TwoRows(text_));
  // Changing one cell of a piece row leaves its other cells reading from the pieces; a row that
  // does not exist refuses the change and returns false.
  EXPECT_TRUE(rows_.SetCellText(1, 2, "new"));
  EXPECT_FALSE(rows_.SetCellText(2, 0, "none"));
  EXPECT_EQ(AllCells(rows_), (std::vector<TextArray>{{"1", "a", "bb", ""}, {"2", "c", "new", "dd"}}));
}

TEST_F(ReportRowsTest, ASnapshotKeepsTheCellsOfItsMoment) {
  rows_.AppendNumberedRows(TwoRows(text_));
  rows_.AppendRow();
  rows_.SetCellText(2, 1, "own");
  // The snapshot holds column 1 as it was, so the later change and the deletion of every row do
  // not reach it.
  const ColumnCells snapshot = rows_.ColumnSnapshot(1);
  rows_.SetCellText(0, 1, "changed");
  rows_.DeleteAllRows();
  ASSERT_EQ(snapshot.size(), 3u);
  EXPECT_EQ(snapshot[0], "a");
  EXPECT_EQ(snapshot[1], "c");
  EXPECT_EQ(snapshot[2], "own");
  EXPECT_EQ(snapshot[3], "");
  // A column the list does not have gives an empty snapshot.
  EXPECT_TRUE(rows_.ColumnSnapshot(9).empty());
}

TEST_F(ReportRowsTest, SortingMovesWholeRowsAndDeletingStartsTheNumbersAnew) {
  rows_.AppendNumberedRows(TwoRows(text_));
  rows_.AppendRow();
  rows_.SetCellText(2, 1, "own");
  for (int row = 0; row < 3; ++row) rows_.SetItemData(row, static_cast<std::uint32_t>(3 - row));
  // The item data 3, 2, 1 sorted in ascending order reverse the rows, so the returned order reads
  // 2, 1, 0.
  const std::vector<int> moved = rows_.SortRows(0, [](std::uint32_t a, std::uint32_t b, std::intptr_t) {
    return a < b ? -1 : a > b ? 1 : 0;
  });
  EXPECT_EQ(moved, (std::vector<int>{2, 1, 0}));
  // The numbers stay with their rows: "2" still heads the "c" row after the sort.
  EXPECT_EQ(AllCells(rows_), (std::vector<TextArray>{{"", "own", "", ""}, {"2", "c", "", "dd"}, {"1", "a", "bb", ""}}));
  rows_.DeleteAllRows();
  rows_.AppendNumberedRows(TwoRows(text_));
  // After DeleteAllRows, numbering starts again at 1, so the second appended row is "2".
  EXPECT_EQ(rows_.CellText(1, 0), "2");
}

}  // namespace

}  // namespace vt
