/*
 * Scenarios for taking counts out of the two report lists through their context menus: copying one
 * row or the whole table, exporting CSV through a save dialog answered by the scenario, and
 * showing a chart whose picture is copied and saved as PNG. TakingCountsOut builds on the
 * Statistics scenario, wraps the use of a menu, and reads exported files back as raw bytes.
 * BarLengths measures the chart's bars by scanning the picture for the bar colour, so that their
 * proportions can be compared with the counts.
 */
#include <fstream>
#include <iterator>
#include <regex>

#include "scenarios/statistics_scenario.h"
#include "shell/chart_layout.h"
#include "temp_directory.h"

namespace vt {

namespace {

using Item = WindowDriver::MenuItemSeen;
using Picture = WindowDriver::Picture;

class TakingCountsOut : public Statistics {
 protected:
  // Opens the list's context menu on row, where -1 means no row, picks the item whose text is
  // choice, and returns the menu's items with whether each was enabled.
  std::vector<Item> UseMenu(ControlName list, int row, const char* choice) {
    return Window().UseContextMenu(list, row, G(choice));
  }
  // Read in binary mode, so CR LF and the byte order mark arrive unchanged; a file that cannot be
  // opened reads as empty.
  static std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TemporaryDirectory folder_;
};

// The bar colour with red, green and blue packed into one 24-bit value, compared with picture.At.
constexpr std::uint32_t kBarColour =
    std::uint32_t{kChartBarColour.red} << 16 | std::uint32_t{kChartBarColour.green} << 8 | kChartBarColour.blue;

// The lengths of the bars from the top, measured on the picture: the runs of the bars' colour
// that begin where the longest one begins, one per band of such rows.
std::vector<int> BarLengths(const Picture& picture) {
  // Points outside the width read as not bar, so runs stop at the edge and x - 1 at the left edge
  // reads as not bar.
  auto isBar = [&](int x, int y) { return x >= 0 && x < picture.width && picture.At(x, y) == kBarColour; };
  auto runFrom = [&](int x, int y) {
    int length = 0;
    while (isBar(x + length, y)) ++length;
    return length;
  };
  // First pass: the longest run that starts where the bar colour begins gives the left edge, which
  // all bars are taken to share.
  int left = 0, longest = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (isBar(x, y) && !isBar(x - 1, y) && runFrom(x, y) > longest) {
        longest = runFrom(x, y);
        left = x;
      }
  std::vector<int> lengths;
  bool inBar = false;
  // Second pass, down the column at left: each band of consecutive rows where a run starts counts
  // as one bar, with the longest run in the band as its length; rows 10 to 19 with runs of 200 and
  // rows 25 to 34 with runs of 100 give {200, 100}.
  for (int y = 0; y < picture.height; ++y) {
    const bool starts = isBar(left, y) && !isBar(left - 1, y);
    if (starts && !inBar) lengths.push_back(0);
    if (starts) lengths.back() = std::max(lengths.back(), runFrom(left, y));
    inBar = starts;
  }
  return lengths;
}

TEST_F(TakingCountsOut, CopyAllGivesATableAndCopyRowOneRowByMouseOrKey) {
  // The last source holds a comma and quotes, so in the copied table it is quoted, with its quotes
  // doubled.
  SetSources({G("淘宝搜索"), G("直接访问"), G("淘宝搜索"), "say \"hi\", ok"});
  Count();
  const auto items = UseMenu(control::超级列表框2, 0, "复制全部");
  EXPECT_EQ(items,
            (std::vector<Item>{
                {G("复制本行"), true}, {G("复制全部"), true}, {G("导出为 CSV…"), true}, {G("显示图表…"), true}}));
  // Tab-separated, with the headers first and CR LF after every row.
  EXPECT_EQ(ClipboardText(), G("次数\t入店来源\r\n2\t淘宝搜索\r\n1\t直接访问\r\n1\t\"say \"\"hi\"\", ok\"\r\n"));

  UseMenu(control::超级列表框2, 1, "复制本行");
  EXPECT_EQ(ClipboardText(), G("1\t直接访问"));
  EXPECT_EQ(Window().SelectedRow(control::超级列表框2), 1);  // the right button selects as the left does
  Press(0, 1);                                               // the left press still copies its cell
  EXPECT_EQ(ClipboardText(), G("淘宝搜索"));
  Window().UseContextMenu(control::超级列表框2, -1, G("复制本行"), true);  // the menu key: the selected row
  EXPECT_EQ(ClipboardText(), G("2\t淘宝搜索"));
}

TEST_F(TakingCountsOut, ItemsThatNeedRowsAreGreyed) {
  // With no rows every item is greyed; 超级列表框1's menu has no chart item.
  EXPECT_EQ(UseMenu(control::超级列表框2, -1, ""),
            (std::vector<Item>{
                {G("复制本行"), false}, {G("复制全部"), false}, {G("导出为 CSV…"), false}, {G("显示图表…"), false}}));
  EXPECT_EQ(UseMenu(control::超级列表框1, -1, ""),
            (std::vector<Item>{{G("复制本行"), false}, {G("复制全部"), false}, {G("导出为 CSV…"), false}}));
  SetSources({"a"});
  Count();
  // Below the rows, with one row counted, copying one row is greyed and copying all is not.
  const auto belowTheRows = UseMenu(control::超级列表框2, -1, "");
  ASSERT_EQ(belowTheRows.size(), 4u);
  EXPECT_FALSE(belowTheRows[0].enabled);
  EXPECT_TRUE(belowTheRows[1].enabled);
}

TEST_F(TakingCountsOut, ExportWritesTheCsvBytesAndTellsAWriteThatFailed) {
  // The repeated a,b gives a count of 2; the CR LF inside a field and the emoji and Hangul
  // characters test quoting and UTF-8 output.
  SetSources({"a,b", "say \"hi\"", "two\r\nlines", G("😀한"), "a,b"});
  Count();
  const std::filesystem::path counts = folder_.path() / "counts.csv";
  Window().AnswerSaveDialogs(counts);
  UseMenu(control::超级列表框2, 0, "导出为 CSV…");
  // The file starts with a UTF-8 byte order mark and quotes only fields holding a comma, a quote
  // or a line break.
  EXPECT_EQ(FileBytes(counts),
            "\xEF\xBB\xBF次数,入店来源\r\n2,\"a,b\"\r\n1,\"say \"\"hi\"\"\"\r\n1,\"two\r\nlines\"\r\n1,😀한\r\n");
  // The proposed name ends in eight digits starting with 20.
  EXPECT_TRUE(std::regex_match(ToUtf8(Window().SaveDialogProposal()), std::regex("入店来源统计-20[0-9]{6}\\.csv")));

  const std::filesystem::path records = folder_.path() / "records.csv";
  Window().AnswerSaveDialogs(records);
  UseMenu(control::超级列表框1, 0, "导出为 CSV…");
  // Only the header and the first record are compared; that record's other columns are empty.
  const std::string recordsStart = "\xEF\xBB\xBFNo.,入店来源,访客位置,编号\r\n,\"a,b\",,\r\n";
  EXPECT_EQ(FileBytes(records).substr(0, recordsStart.size()), recordsStart);
  EXPECT_TRUE(std::regex_match(ToUtf8(Window().SaveDialogProposal()), std::regex("访客记录-20[0-9]{6}\\.csv")));

  Window().AnswerSaveDialogs(std::nullopt);  // cancelled: nothing is written, nothing told
  UseMenu(control::超级列表框2, 0, "导出为 CSV…");
  // Information boxes are answered from here on, so the box for the failed write is recorded.
  Window().AnswerInformationBoxes();
  // A file inside a folder that does not exist cannot be written.
  const std::filesystem::path nowhere = folder_.path() / "gone" / "counts.csv";
  Window().AnswerSaveDialogs(nowhere);
  UseMenu(control::超级列表框2, 0, "导出为 CSV…");
  EXPECT_EQ(Window().InformationBoxes().shown, 1);
  EXPECT_NE(Window().InformationBoxes().text.find(G("未能保存文件")), Text::npos);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(TakingCountsOut, ChartBarsAreInProportionToTheCountsAndThePictureGoesOut) {
  // Sources 1 to 23 seen 23 down to 1 times: twenty bars and 其他 with 3 + 2 + 1.
  std::vector<Text> sources;
  std::vector<int> counts;
  for (int source = 1; source <= 23; ++source)
    for (int seen = 0; seen < 24 - source; ++seen) sources.push_back(Concat(G("来源"), IntegerToText(source)));
  // Expected bars: 23 down to 4 for the first twenty sources, then 6 for the rest.
  for (int source = 1; source <= 20; ++source) counts.push_back(24 - source);
  counts.push_back(6);
  SetSources(sources);
  Count();
  UseMenu(control::超级列表框2, 0, "显示图表…");
  const Picture chart = Window().ChartPicture();
  const std::vector<int> lengths = BarLengths(chart);
  ASSERT_EQ(lengths.size(), counts.size());
  for (std::size_t i = 1; i < lengths.size(); ++i)  // within a pixel of the longest bar's scale
    EXPECT_LE(std::abs(lengths[i] * counts[0] - lengths[0] * counts[i]), counts[0]) << i;

  Window().ClickChartButton(G("复制图片"));
  const Picture copied = Window().ClipboardPicture();
  EXPECT_EQ(copied.width, chart.width);
  EXPECT_EQ(copied.height, chart.height);
  // The copied picture equals the shown chart pixel for pixel.
  EXPECT_TRUE(copied.pixels == chart.pixels);

  const std::filesystem::path saved = folder_.path() / "chart.png";
  Window().AnswerSaveDialogs(saved);
  Window().ClickChartButton(G("保存图片…"));
  EXPECT_TRUE(std::regex_match(ToUtf8(Window().SaveDialogProposal()), std::regex("入店来源图表-20[0-9]{6}\\.png")));
  const std::string png = FileBytes(saved);
  // 24 bytes reach the end of the height field.
  ASSERT_GE(png.size(), 24u);
  // The eight-byte PNG signature.
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  auto bigEndian = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
                            static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
  };
  // The IHDR chunk follows the signature, with its width and height as big-endian 32-bit values at
  // bytes 16 and 20.
  EXPECT_EQ(bigEndian(16), chart.width);
  EXPECT_EQ(bigEndian(20), chart.height);
}

}  // namespace

}  // namespace vt
