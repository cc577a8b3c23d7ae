/*
 * Instantiates the VersionCheck fixture with server answers that must pass or fail the check. A
 * pass needs a 200 response whose first 版本【…】 pair is exactly V20191028. The program then shows no
 * box, keeps running, makes exactly one request and loads the stored text. Every other answer must
 * show one ownerless, iconless, one-button box reading 联系楼主 and shut down after saving the visitor
 * text.
 */
#include "scenarios/version_check_scenario.h"

namespace vt {

namespace {

using VersionCheckPasses = VersionCheck;

// The stored text was laid down without the [数据] header, yet still loads into 编辑框5.
TEST_P(VersionCheckPasses, ShowsNothingAndTheProgramRuns) {
  EXPECT_EQ(Window().InformationBoxes().shown, 0);
  EXPECT_FALSE(Window().IsGone());
  EXPECT_EQ(server_->Requests().size(), 1u);
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("访客文本"));
}

// The marker may stand among other lines.
INSTANTIATE_TEST_SUITE_P(Published, VersionCheckPasses,
                         ::testing::Values(CheckCase{"exact", HttpResponse("200 OK", G("版本【V20191028】"))},
                                           CheckCase{"with_text_around",
                                                     HttpResponse("200 OK", G("说明\r\n版本【V20191028】\r\n结束"))}),
                         [](const auto& info) { return std::string(info.param.name); });

using VersionCheckFails = VersionCheck;

// The saved file wraps the raw stored text in the [数据] form, so the shutdown rewrites it even
// though nothing was edited.
TEST_P(VersionCheckFails, TellsTheUserAndShutsDownSavingTheVisitorText) {
  const auto seen = Window().InformationBoxes();
  ASSERT_EQ(seen.shown, 1);
  EXPECT_EQ(seen.text, G("联系楼主"));
  EXPECT_EQ(seen.title, G("信息："));
  EXPECT_TRUE(seen.onlyAButton);
  EXPECT_TRUE(seen.noIcon);
  EXPECT_TRUE(seen.blocksTheWindow);
  EXPECT_FALSE(seen.hasOwner);
  EXPECT_TRUE(seen.titleFits);
  ASSERT_TRUE(Window().WaitUntil([&] { return Window().IsGone(); }));
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=访客文本\r\n"));
}

// Case changes, a blank inside the brackets, a reversed marker and a differing first pair all
// fail, as does the marker written as a UTF-8 literal. oversized_body puts a valid marker after 2
// MiB of spaces and still fails. never_answers and refused rely on the fixture's one-second total
// timeout.
INSTANTIATE_TEST_SUITE_P(
    Published, VersionCheckFails,
    ::testing::Values(CheckCase{"later_version", HttpResponse("200 OK", G("版本【V20191029】"))},
                      CheckCase{"blank_inside", HttpResponse("200 OK", G("版本【 V20191028】"))},
                      CheckCase{"lower_case", HttpResponse("200 OK", G("版本【v20191028】"))},
                      CheckCase{"end_marker_before_only", HttpResponse("200 OK", G("】版本【V20191028"))},
                      CheckCase{"first_of_two_pairs_differs", HttpResponse("200 OK", G("版本【V1】版本【V20191028】"))},
                      CheckCase{"utf8_file", HttpResponse("200 OK", "版本【V20191028】")},
                      CheckCase{"error_page", HttpResponse("404 Not Found", "<html><body>404</body></html>")},
                      CheckCase{"oversized_body",
                                HttpResponse("200 OK", std::string(2 * 1024 * 1024, ' ') + G("版本【V20191028】"))},
                      CheckCase{"never_answers", "", TlsServer::Behaviour::NeverAnswer},
                      CheckCase{"refused", "", TlsServer::Behaviour::Answer, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vt
