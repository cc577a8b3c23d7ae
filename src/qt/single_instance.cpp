#include "qt/single_instance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

#include <thread>

#include "qt/main_window.h"

namespace vt {

namespace {

QString FolderName(const std::filesystem::path& runDirectory) {
  std::error_code failed;
  std::filesystem::path directory = std::filesystem::weakly_canonical(runDirectory, failed);
  if (failed) directory = runDirectory;
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(directory.string()), QCryptographicHash::Sha256);
  return QStringLiteral("visitor-tally-") + QString::fromLatin1(hash.toHex().left(32));
}

QString WindowName(const QString& folderName) { return folderName + QStringLiteral("-window"); }

// The connection itself is the request; false when no open window holds the name.
bool AskForTheWindow(const QString& windowName) {
  QLocalSocket socket;
  socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
  socket.connectToServer(windowName);
  if (!socket.waitForConnected(2000)) return false;
  socket.disconnectFromServer();
  return true;
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& runDirectory) {
  const QString name = FolderName(runDirectory);
  folder_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
  window_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
  const auto deadline = std::chrono::steady_clock::now() + kClosingCopyWait;
  // Any failure to listen but a taken name must not keep the user from the program.
  while (!folder_.listen(name) && folder_.serverError() == QAbstractSocket::AddressInUseError) {
    // No window's name: that copy is closing, or has only just taken the folder's name and
    // takes the window's next. Either way the next round sees.
    if (AskForTheWindow(WindowName(name))) {
      start_ = StartInFolder::RunningCopyShown;
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      start_ = StartInFolder::ClosingCopyOutlastedWait;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Without it a later start takes this copy for closing: it waits, then says so, and never
  // runs beside this one.
  window_.listen(WindowName(name));
}

void SingleInstance::ShowOnRequest(MainWindow& window) {
  connect(&window_, &QLocalServer::newConnection, &window, [this, &window] {
    while (QLocalSocket* request = window_.nextPendingConnection()) request->deleteLater();
    if (window.isHidden()) return;  // gone, or not shown yet
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
  // From here the copy is closing: a later start waits for its end instead of ending.
  connect(&window, &MainWindow::closeBegun, &window_, &QLocalServer::close);
}

}  // namespace vt
