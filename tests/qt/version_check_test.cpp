/*
 * Runs the program against a local TLS server that serves a version file chosen per parameterised
 * case, and checks the outcome. With the published file the window runs on silently after one
 * request; with each failing case one application-modal message box appears, and after it is
 * dismissed the program shuts down and saves the visitor text. VersionCheck writes the visitor
 * file and starts the server in BeforeLoad, points the version URL at it, or at an unused port, in
 * Settings, and uses a 10 ms timer to read any modal message box into seen_ and press OK. Derived
 * fixtures add an event filter that records whether the window is painted before the box shows,
 * and Chinese toolkit translations for the button text.
 */
#include <QMessageBox>

#include <algorithm>
#include <QTimer>

#include "qt/toolkit_translations.h"
#include "temp_directory.h"
#include "window_fixture.h"

namespace {

// What the timer read from the last message box it answered; shown counts the boxes answered, and
// the defaults stand when no box appeared.
struct MessageSeen {
  QString text, title;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::Information;
  Qt::WindowModality modality = Qt::NonModal;
  bool hadOwner = true;
  int shown = 0;
  QString okText;
  // True when the box is more than 100 pixels wider than its title text.
  bool titleFits = false;
};

// One case: name gives the test's suffix, response the raw HTTP reply sent, behaviour whether the
// server answers at all, and refused sends the program to a port with no server.
struct CheckCase {
  const char* name;
  std::string response;
  TlsServer::Behaviour behaviour = TlsServer::Behaviour::Answer;
  bool refused = false;
};

// Lets gtest print a case by its name in failure messages instead of its bytes.
void PrintTo(const CheckCase& checkCase, std::ostream* out) { *out << checkCase.name; }

class VersionCheck : public WindowTest, public ::testing::WithParamInterface<CheckCase> {
 protected:
  void BeforeLoad() override {
    // Written before loading, so the program starts with this visitor text, which the failing
    // cases expect to find saved again.
    WriteBytes(runDirectory_ / std::filesystem::path(u8"实时访客.ini"), G("访客文本"));
    // Created here because SetUp calls BeforeLoad before Start, and Start calls Settings, which
    // reads this server's URL.
    server_ = std::make_unique<TlsServer>(GetParam().response, GetParam().behaviour);
    // Answers the message box as a user would, noting what it showed.
    dismisser_ = new QTimer();
    // activeModalWidget is null until a modal widget is up, and the cast is null for a modal
    // widget that is not a message box; either way the tick does nothing.
    QObject::connect(dismisser_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A user reads the box a while: the loader, which runs meanwhile, has put the stored
      // text into the box, so the shutdown that follows saves it.
      if (!box || Window().windowTitle() != QString::fromUtf8("加载完成")) return;
      // Values follow MessageSeen's field order; shown grows from its previous value so that
      // repeated boxes are counted.
      seen_ = {box->text(),
               box->windowTitle(),
               box->standardButtons(),
               box->icon(),
               box->windowModality(),
               box->parentWidget() != nullptr,
               seen_.shown + 1,
               box->button(QMessageBox::Ok)->text(),
               box->width() > box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100};
      box->button(QMessageBox::Ok)->click();
    });
    // Polls every 10 ms while events are processed, both during the load and inside WaitUntil.
    dismisser_->start(10);
  }

  void TearDown() override {
    // Deleted first, so no tick runs during the base tear-down, which still processes events while
    // it waits for workers.
    delete dismisser_;
    WindowTest::TearDown();
  }

  ApplicationSettings Settings() override {
    ApplicationSettings settings = WindowTest::Settings();
    // UnusedPort gives a port nobody listens on, so the connection is refused while server_ still
    // exists and receives nothing.
    settings.versionFile.url = GetParam().refused ? "https://127.0.0.1:" + std::to_string(UnusedPort()) + "/x"
                                                  : server_->Url(kVersionPath);
    // One second bounds the whole fetch, which is what ends the never_answers case.
    settings.versionFile.totalTimeout = std::chrono::seconds(1);
    return settings;
  }

  std::unique_ptr<TlsServer> server_;
  QTimer* dismisser_ = nullptr;
  MessageSeen seen_;
};

using VersionCheckPasses = VersionCheck;

TEST_P(VersionCheckPasses, ShowsNothingAndTheProgramRuns) {
  EXPECT_EQ(seen_.shown, 0);
  EXPECT_FALSE(Window().IsGone());
  // Exactly one request reaches the server per start.
  EXPECT_EQ(server_->Requests().size(), 1u);
  EXPECT_EQ(Controls().EditText(control::编辑框5), G("访客文本"));
}

// Both bodies hold the version marker once; the second surrounds it with other CR LF lines.
INSTANTIATE_TEST_SUITE_P(
    Published, VersionCheckPasses,
    ::testing::Values(CheckCase{"exact", HttpResponse("200 OK", G("版本【V20191028】"))},
                      CheckCase{"with_text_around", HttpResponse("200 OK", G("说明\r\n版本【V20191028】\r\n结束"))}),
    [](const auto& info) { return std::string(info.param.name); });

using VersionCheckFails = VersionCheck;

TEST_P(VersionCheckFails, TellsTheUserAndShutsDownSavingTheVisitorText) {
  ASSERT_EQ(seen_.shown, 1);
  EXPECT_EQ(seen_.text, QString::fromUtf8("联系楼主"));
  EXPECT_EQ(seen_.title, QString::fromUtf8("信息："));
  EXPECT_EQ(seen_.buttons, QMessageBox::Ok);
  EXPECT_EQ(seen_.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen_.modality, Qt::ApplicationModal);
  EXPECT_FALSE(seen_.hadOwner);
  EXPECT_TRUE(seen_.titleFits);
  // The shutdown follows the dismissed box only as events are processed, so the test waits for the
  // window to be gone.
  ASSERT_TRUE(WaitUntil([&] { return Window().IsGone(); }));
  // The saved file has a section line and a key line, each ended by CR LF.
  EXPECT_EQ(ReadBytes(runDirectory_ / std::filesystem::path(u8"实时访客.ini")), G("[数据]\r\n数据1=访客文本\r\n"));
}

// Each case differs from the passing file in one way: the version, an added blank, the letter
// case, markers in reverse order, a first marker pair that differs, raw UTF-8 bytes instead of
// text converted by G, an HTTP error, a 2 MiB body ahead of the marker, no answer, or no server.
INSTANTIATE_TEST_SUITE_P(
    Published, VersionCheckFails,
    ::testing::Values(
        CheckCase{"later_version", HttpResponse("200 OK", G("版本【V20191029】"))},
        CheckCase{"blank_inside", HttpResponse("200 OK", G("版本【 V20191028】"))},
        CheckCase{"lower_case", HttpResponse("200 OK", G("版本【v20191028】"))},
        CheckCase{"end_marker_before_only", HttpResponse("200 OK", G("】版本【V20191028"))},
        CheckCase{"first_of_two_pairs_differs", HttpResponse("200 OK", G("版本【V1】版本【V20191028】"))},
        CheckCase{"utf8_file", HttpResponse("200 OK", "版本【V20191028】")},
        CheckCase{"error_page", HttpResponse("404 Not Found", "<html><body>404</body></html>")},
        CheckCase{"oversized_body", HttpResponse("200 OK", std::string(2 * 1024 * 1024, ' ') + G("版本【V20191028】"))},
        CheckCase{"never_answers", "", TlsServer::Behaviour::NeverAnswer},
        CheckCase{"refused", "", TlsServer::Behaviour::Answer, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes the order in which the window is first painted and the message box first shown.
class FirstPaintAndMessage : public QObject {
 public:
  std::vector<std::string> order;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto note = [&](const std::string& what) {
      // Each kind is noted only at its first occurrence, so later paints add nothing.
      if (std::find(order.begin(), order.end(), what) == order.end()) order.push_back(what);
    };
    if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("MainWindow")) note("window painted");
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) note("message shown");
    // Returning false lets every event still reach its target.
    return false;
  }
};

class VersionCheckWhileShown : public VersionCheck {
 protected:
  void BeforeLoad() override {
    // Installed on the application before loading, so that the window's first paint is seen.
    QApplication::instance()->installEventFilter(&order_);
    VersionCheck::BeforeLoad();
  }
  void TearDown() override {
    // Removed before the base tear-down, because order_ is a fixture member destroyed with the
    // fixture.
    QApplication::instance()->removeEventFilter(&order_);
    VersionCheck::TearDown();
  }
  FirstPaintAndMessage order_;
};

TEST_P(VersionCheckWhileShown, TheWindowIsPaintedBeforeTheCheckWaits) {
  // never_answers keeps the check waiting until the timeout, so the window must be painted before
  // the box appears.
  EXPECT_EQ(order_.order, (std::vector<std::string>{"window painted", "message shown"}));
}

INSTANTIATE_TEST_SUITE_P(Published, VersionCheckWhileShown,
                         ::testing::Values(CheckCase{"never_answers", "", TlsServer::Behaviour::NeverAnswer}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a Chinese locale the toolkit's own texts are Chinese too.
class VersionCheckInChinese : public VersionCheck {
 protected:
  void BeforeLoad() override {
    // Installed before loading, so the message box is built with them; a null result fails the
    // test below.
    translations_ = InstallToolkitTranslations(QLocale(QLocale::Chinese, QLocale::China));
    VersionCheck::BeforeLoad();
  }
  std::unique_ptr<QTranslator> translations_;
};

TEST_P(VersionCheckInChinese, TheMessageBoxsButtonReadsQueDing) {
  ASSERT_NE(translations_, nullptr) << "the toolkit's Chinese translations are not installed";
  ASSERT_EQ(seen_.shown, 1);
  // The mnemonic's ampersand is removed before comparing.
  EXPECT_EQ(seen_.okText.remove(QLatin1Char('&')), QString::fromUtf8("确定"));
}

INSTANTIATE_TEST_SUITE_P(Published, VersionCheckInChinese,
                         ::testing::Values(CheckCase{"later_version", HttpResponse("200 OK", G("版本【V2】"))}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
