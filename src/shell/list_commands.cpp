/*
 * Carries out a report-list context-menu command chosen on a row. Copies go straight to the
 * clipboard. The CSV export and the chart picture both end in SaveAs, which asks the save dialog
 * for a path and writes the bytes with WriteFileAtomically. The chart is built from the count
 * list's first two columns and handed to the chart view with a callback that saves its picture
 * when the chart view calls it.
 */
#include "shell/list_commands.h"

#include "platform/plain_file.h"
#include "shell/list_table.h"
#include "store/file_fault_words.h"
#include "text/codepage.h"

namespace vt {

namespace {

// Asks where, then writes the bytes there; a write that fails is told, with the reason.
void SaveAs(const ListCommandServices& services, const SaveRequest& request, const std::string& bytes) {
  // An empty result means the dialog was left without a path, so nothing is written and nothing is
  // told.
  const std::optional<std::filesystem::path> file = services.saveDialog.AskWhereToSave(request);
  if (!file) return;
  const FileResult written = WriteFileAtomically(*file, bytes);
  if (written) return;
  services.informationBox.Show(
      Concat(FromUtf8("未能保存文件："), PathText(*file), "\n", FromUtf8("原因："), FileFaultReason(written.fault)),
      FromUtf8("保存失败"));
}

// Pairs the count list's first and second columns cell by cell, in the order the list holds its
// rows.
ChartModel CountListChart(ControlOperations& window) {
  const ListTable table = TakeListTable(window, control::超级列表框2);
  std::vector<CountRow> rows;
  for (std::size_t row = 0; row < table.RowCount(); ++row)
    rows.push_back({table.columns[0][row], table.columns[1][row]});
  return MakeChartModel(rows);
}

}  // namespace

void RunListCommand(const ListCommandServices& services, ControlName list, int row, ListCommand command) {
  switch (command) {
    case ListCommand::CopyRow:
      services.clipboard.WriteText(TabSeparatedRow(RowCells(services.window, list, row)));
      break;
    case ListCommand::CopyAll:
      services.clipboard.WriteText(TabSeparatedTable(TakeListTable(services.window, list)));
      break;
    case ListCommand::ExportCsv:
      SaveAs(services, {FromUtf8("导出为 CSV"), ExportFileName(list, Today()), FromUtf8("CSV 文件"), "csv"},
             CsvBytes(TakeListTable(services.window, list)));
      break;
    case ListCommand::ShowChart:
      services.chartView.Show(CountListChart(services.window),
                              [services](const std::string& png) { SaveChartPicture(services, png); });
      break;
  }
}

void SaveChartPicture(const ListCommandServices& services, const std::string& png) {
  if (png.empty()) {
    services.informationBox.Show(FromUtf8("未能生成图片，没有保存。"), FromUtf8("保存失败"));
    return;
  }
  SaveAs(services, {FromUtf8("保存图片"), ChartFileName(Today()), FromUtf8("PNG 图片"), "png"}, png);
}

}  // namespace vt
