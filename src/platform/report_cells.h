#pragma once
// The cells of report-list rows that are pieces of one shared UTF-16 text: what a fetch hands
// the record list without copying a character, each row's first cell being its number in the
// list. And a column's cells as they were at one moment, to be read on any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace vt {

using SharedUnicode = std::shared_ptr<const std::u16string>;

// [begin, begin + length) of the shared text, in UTF-16 code units.
struct TextPiece {
  std::uint32_t begin = 0;
  std::uint32_t length = 0;
};

struct PieceRows {
  SharedUnicode text;
  std::size_t piecesPerRow = 0;
  std::vector<TextPiece> pieces;  // piecesPerRow for each row, in row order

  std::size_t RowCount() const { return piecesPerRow == 0 ? 0 : pieces.size() / piecesPerRow; }
};

// Rows of pieces as a list holds them: column 0 is the row's number, counted from the first
// row's; column c is piece c - 1, empty where the row has none.
struct NumberedPieceRows {
  PieceRows rows;
  std::uint32_t firstNumber = 1;

  std::u16string_view Piece(std::size_t row, int column) const;
  Text CellText(std::size_t row, int column) const;
  std::u16string CellUnicode(std::size_t row, int column) const;
};

// One column of a list: each row's cell refers to its block of pieces or, for a row with
// cells of its own, to a copy of the text.
class ColumnCells {
 public:
  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  Text operator[](std::size_t row) const;

  void Reserve(std::size_t rows) { cells_.reserve(rows); }
  void AddPieceCell(std::uint32_t block, std::uint32_t row);
  void AddOwnCell(const Text& text);

  int column = 0;
  std::vector<std::shared_ptr<const NumberedPieceRows>> blocks;

 private:
  static constexpr std::uint32_t kOwnText = UINT32_MAX;
  struct Cell {
    std::uint32_t block;  // kOwnText for a copied text
    std::uint32_t index;  // the row in the block, or the copied text
  };
  std::vector<Cell> cells_;
  TextArray texts_;
};

}  // namespace vt
