/*
 * Builds the main window and its control wrapper, then wires each button, list, edit box and radio
 * button to its handler, sharing one set of fetch services among them. The created and
 * first-activation handlers are connected before Load raises created and shows the window, so both
 * are in place when those events come. Saved state is loaded on a worker while the window is still
 * hidden, and the visitor text is saved when the window is about to be destroyed.
 */
#include "app/application.h"

#include <QPushButton>
#include <QRadioButton>

#include "app/controls.h"
#include "app/qt_window_controls.h"
#include "platform/worker.h"
#include "store/settings.h"
#include "update/version_check.h"

Application::Application(ApplicationSettings settings, HitTestRecord& hitTestRecord)
    : settings_(std::move(settings)), hitTestRecord_(hitTestRecord) {}

Application::~Application() {
  // The window's thread is closed before the window itself goes, so no later worker operation
  // reaches it.
  if (window_) window_->Thread()->Close();
}

void Application::Load() {
  window_ = std::make_unique<MainWindow>();
  controls_ = std::make_shared<QtWindowControls>(*window_);
  // The controls, a clipboard bound to the window's thread and a fresh fetch queue are bundled
  // once, so every fetch started from either button shares one queue.
  fetch_ = FetchServices{controls_, std::make_shared<QtClipboard>(window_->Thread()),
                         std::make_shared<FetchQueue>()};
  BindEvents();
  // The created handler must be connected before the emit below, or PrepareMainWindow would never
  // run.
  QObject::connect(window_.get(), &MainWindow::created, window_.get(), [this] { PrepareMainWindow(); });
  QObject::connect(window_.get(), &MainWindow::firstActivated, window_.get(),
                   [this] { PublishedVersionCheck(*controls_, settings_.versionFile, informationBox_); });
  emit window_->created();
  window_->ShowAndActivate();
}

void Application::BindEvents() {
  MainWindow& window = *window_;
  auto clicked = [&](ControlName button, auto handler) {
    QObject::connect(window.ControlAs<QPushButton>(button), &QPushButton::clicked, &window, handler);
  };
  clicked(control::按钮1, [this] { ManualFetch(fetch_); });
  clicked(control::按钮2, [this] { AutomaticFetch(fetch_); });
  clicked(control::按钮3, [this] { ClearVisitorText(*controls_, settings_.runDirectory); });
  clicked(control::按钮4, [this] { CountEntrySources(*controls_, countGeneration_); });
  clicked(control::按钮5, [this] { SortStatisticsList(*controls_, collation_); });
  QObject::connect(window.ControlAs<ReportList>(control::超级列表框2), &ReportList::leftMousePressed, &window,
                   [this](int x, int y, int keyState) {
                     CopyClickedCell(*controls_, *fetch_.clipboard, hitTestRecord_, x, y, keyState);
                   });

  // One handler per kept box; each lambda captures its own box and key by value, so every box
  // saves under its own key.
  for (const KeptBox& kept : KeptBoxes())
    QObject::connect(window.ControlAs<EditBox>(kept.box), &EditBox::textChangedEvent, &window,
                     [this, kept] { SaveNote(*controls_, settings_.runDirectory, kept.box, kept.key); });
  QObject::connect(window.ControlAs<EditBox>(control::宝贝标题), &EditBox::textChangedEvent, &window,
                   [this] { SaveItemTitle(*controls_, settings_.runDirectory); });
  for (int slot = 1; slot <= 4; ++slot)
    QObject::connect(window.ControlAs<QRadioButton>(TitleSlotButton(slot)), &QRadioButton::clicked, &window,
                     [this, slot] { SelectTitleSlot(*controls_, settings_.runDirectory, slot); });

  // Saves the visitor text while the window and its controls still exist.
  QObject::connect(&window, &MainWindow::willBeDestroyed, &window,
                   [this] { SaveVisitorText(*controls_, settings_.runDirectory, *visitorText_); });
}

void Application::PrepareMainWindow() {
  controls_->SetOuterWidth(800);
  // The lambda copies the shared controls, the run directory and the visitor text state, so it
  // keeps them alive even if it runs after this call returns.
  StartWorker([controls = controls_, runDirectory = settings_.runDirectory, visitorText = visitorText_] {
    LoadSavedState(*controls, runDirectory, *visitorText);
  });
}
