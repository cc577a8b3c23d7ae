/*
 * Turns a row and column into cell text. NumberedPieceRows works out column 0 from firstNumber and
 * takes every other column as a slice of the shared UTF-16 text, found through the flat pieces
 * vector. ColumnCells keeps one record per row: either a block and a row within it, or an index
 * into its own copied texts. operator[] reads whichever the record holds.
 */
#include "platform/report_cells.h"

#include "text/codepage.h"

namespace vt {

std::u16string_view NumberedPieceRows::Piece(std::size_t row, int column) const {
  // Column 0, any column past piecesPerRow and any row past the last all yield an empty view. With
  // piecesPerRow 3, row 2 column 2 reads pieces[2*3+2-1] = pieces[7].
  if (column < 1 || static_cast<std::size_t>(column) > rows.piecesPerRow || row >= rows.RowCount()) return {};
  const TextPiece& piece = rows.pieces[row * rows.piecesPerRow + static_cast<std::size_t>(column) - 1];
  return std::u16string_view(*rows.text).substr(piece.begin, piece.length);
}

Text NumberedPieceRows::CellText(std::size_t row, int column) const {
  // Widened to 64 bits so the sum cannot wrap. With firstNumber 5, row 2 gives "7".
  if (column == 0) return IntegerToText(static_cast<std::int64_t>(firstNumber) + static_cast<std::int64_t>(row));
  return FromUtf16(Piece(row, column));
}

std::u16string NumberedPieceRows::CellUnicode(std::size_t row, int column) const {
  if (column == 0) return ToUtf16(CellText(row, column));
  return std::u16string(Piece(row, column));
}

Text ColumnCells::operator[](std::size_t row) const {
  // A row past the end reads as empty text rather than failing.
  if (row >= cells_.size()) return Text();
  const Cell& cell = cells_[row];
  if (cell.block == kOwnText) return texts_[cell.index];
  return blocks[cell.block]->CellText(cell.index, column);
}

void ColumnCells::AddPieceCell(std::uint32_t block, std::uint32_t row) { cells_.push_back({block, row}); }

void ColumnCells::AddOwnCell(const Text& text) {
  // The index is taken before push_back, so it names the text about to be added.
  cells_.push_back({kOwnText, static_cast<std::uint32_t>(texts_.size())});
  texts_.push_back(text);
}

}  // namespace vt
