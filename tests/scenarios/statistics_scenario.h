#pragma once
// The scenarios of the count list: records with the given sources, the count of them, and
// the count list's rows.

#include <vector>

#include "scenarios/scenario.h"

namespace vt {

using StatisticsRow = std::pair<Text, Text>;  // count, source

class Statistics : public Scenario {
 protected:
  void SetSources(const std::vector<Text>& sources) {
    Controls().DeleteAllRows(control::超级列表框1);
    Controls().RunAsOneOperation([&] {
      for (const Text& source : sources) {
        const int row = Controls().AppendRow(control::超级列表框1);
        Controls().SetCellText(control::超级列表框1, row, 1, source);
      }
    });
  }

  std::vector<StatisticsRow> StatisticsRows() {
    std::vector<StatisticsRow> rows;
    for (int r = 0; r < Controls().RowCount(control::超级列表框2); ++r)
      rows.emplace_back(Cell(control::超级列表框2, r, 0), Cell(control::超级列表框2, r, 1));
    return rows;
  }

  std::vector<Text> Column(int column) {
    std::vector<Text> cells;
    for (int r = 0; r < Controls().RowCount(control::超级列表框2); ++r)
      cells.push_back(Cell(control::超级列表框2, r, column));
    return cells;
  }

  void Choose(ControlName list, int item) { Window().Choose(list, item); }

  void Press(int row, int column) {
    const auto [x, y] = Window().CellPoint(control::超级列表框2, row, column);
    Window().PressList(control::超级列表框2, x, y);
  }

  Text ClipboardText() { return Window().Clipboard(); }

  // Presses "统计" and waits until the count has added its last row.
  void Count() {
    Click(control::按钮4);
    StopWorkers();
    Window().ProcessEvents();
  }
};

}  // namespace vt
