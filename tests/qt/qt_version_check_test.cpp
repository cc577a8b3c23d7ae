// The version check's Qt side: the window painted before the check waits, the toolkit's
// texts in the user's language.
#include <QApplication>
#include <QMessageBox>

#include <algorithm>

#include "qt/toolkit_translations.h"
#include "scenarios/version_check_scenario.h"

namespace vt {

namespace {

// Notes the order in which the window is first painted and the message box first shown.
class FirstPaintAndMessage : public QObject {
 public:
  std::vector<std::string> order;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto note = [&](const std::string& what) {
      if (std::find(order.begin(), order.end(), what) == order.end()) order.push_back(what);
    };
    if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("MainWindow")) note("window painted");
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched)) note("message shown");
    return false;
  }
};

class VersionCheckWhileShown : public VersionCheck {
 protected:
  void BeforeLoad() override {
    QApplication::instance()->installEventFilter(&order_);
    VersionCheck::BeforeLoad();
  }
  void TearDown() override { QApplication::instance()->removeEventFilter(&order_); }
  FirstPaintAndMessage order_;
};

TEST_P(VersionCheckWhileShown, TheWindowIsPaintedBeforeTheCheckWaits) {
  EXPECT_EQ(order_.order, (std::vector<std::string>{"window painted", "message shown"}));
}

INSTANTIATE_TEST_SUITE_P(Published, VersionCheckWhileShown,
                         ::testing::Values(CheckCase{"never_answers", "", TlsServer::Behaviour::NeverAnswer}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a Chinese locale the toolkit's own texts are Chinese too.
class VersionCheckInChinese : public VersionCheck {
 protected:
  void BeforeLoad() override {
    translations_ = InstallToolkitTranslations(QLocale(QLocale::Chinese, QLocale::China));
    VersionCheck::BeforeLoad();
  }
  std::unique_ptr<QTranslator> translations_;
};

TEST_P(VersionCheckInChinese, TheMessageBoxsButtonReadsQueDing) {
  ASSERT_NE(translations_, nullptr) << "the toolkit's Chinese translations are not installed";
  ASSERT_EQ(Window().InformationBoxes().shown, 1);
  EXPECT_EQ(Window().InformationBoxes().button, G("确定"));
}

INSTANTIATE_TEST_SUITE_P(Published, VersionCheckInChinese,
                         ::testing::Values(CheckCase{"later_version", HttpResponse("200 OK", G("版本【V2】"))}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vt
