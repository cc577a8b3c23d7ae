#pragma once

#include <QLocalServer>

#include <chrono>
#include <filesystem>

#include "shell/one_copy_per_folder.h"

namespace vt {

class MainWindow;

// One running copy per run directory. A copy holds two names made from the directory: the
// folder's for its whole run, the window's while its window is open and not closing (a
// connection to it asks for the window). A later start that finds the folder's name taken
// asks the window's name and ends; with no window's name the copy is closing, and the start
// waits for the folder's name to come free. The names are answered by the system, not by the
// running copy, whose thread may be busy for seconds (the version check at its start). They
// are abstract: the system frees them with the process, so a crash leaves nothing behind.
// Copies in different directories are different programs.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // Decides, before either file is read or written, and waits for a closing copy.
  explicit SingleInstance(const std::filesystem::path& runDirectory);

  StartInFolder Start() const { return start_; }
  // The window that a later start brings to the front, until its close begins.
  void ShowOnRequest(MainWindow& window);

 private:
  QLocalServer folder_;
  QLocalServer window_;
  StartInFolder start_ = StartInFolder::OnlyCopy;
};

}  // namespace vt
