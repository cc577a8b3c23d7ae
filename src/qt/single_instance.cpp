#include "qt/single_instance.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QWidget>

namespace {

QString NameOf(const std::filesystem::path& runDirectory) {
  std::error_code failed;
  std::filesystem::path directory = std::filesystem::weakly_canonical(runDirectory, failed);
  if (failed) directory = runDirectory;
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(directory.string()), QCryptographicHash::Sha256);
  return QStringLiteral("visitor-tally-") + QString::fromLatin1(hash.toHex().left(32));
}

// The running copy takes any connection as the request to show itself.
void AskTheRunningCopy(const QString& name) {
  QLocalSocket socket;
  socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
  socket.connectToServer(name);
  if (socket.waitForConnected(2000)) socket.disconnectFromServer();
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& runDirectory) {
  const QString name = NameOf(runDirectory);
  // An abstract name: the system releases it with the process, so a crash leaves nothing.
  server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
  if (server_.listen(name)) return;
  // Any other failure to listen must not keep the user from the program.
  if (server_.serverError() != QAbstractSocket::AddressInUseError) return;
  onlyCopy_ = false;
  AskTheRunningCopy(name);
}

void SingleInstance::ShowOnRequest(QWidget& window) {
  connect(&server_, &QLocalServer::newConnection, &window, [this, &window] {
    while (QLocalSocket* request = server_.nextPendingConnection()) request->deleteLater();
    if (window.isHidden()) return;  // gone, or not shown yet
    window.showNormal();
    window.raise();
    window.activateWindow();
  });
}
