#pragma once

#include <QLocalServer>

#include <filesystem>

class QWidget;

// One running copy per run directory: two windows on the same two files would each write
// their own text over the other's. The first copy listens under a name made from the
// directory; a later start finds that name taken, asks that copy to bring its window to the
// front and ends. Copies in different directories are different programs.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const std::filesystem::path& runDirectory);

  // False when another copy runs in the directory; it has been asked to show its window.
  bool IsOnlyCopy() const { return onlyCopy_; }
  // The window that a later start brings to the front.
  void ShowOnRequest(QWidget& window);

 private:
  QLocalServer server_;
  bool onlyCopy_ = true;
};
