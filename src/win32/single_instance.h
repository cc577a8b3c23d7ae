#pragma once

#include <windows.h>

#include <filesystem>

#include "shell/one_copy_per_folder.h"

namespace vt {

class Win32MainWindow;

// One copy of the program per run folder. The running copy owns a named mutex, which the
// system gives up when the process ends, crashes included; a shared mapping tells a later
// start the running copy's window and whether its close has begun. A later start shows that
// window and ends; while the close goes on, it waits for the mutex and then runs. Either way
// it stops before touching either file.
class SingleInstance {
 public:
  // Decides, before either file is read or written, and waits for a closing copy.
  explicit SingleInstance(const std::filesystem::path& runDirectory);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  StartInFolder Start() const { return start_; }
  // Recorded for a later start to raise, until the window's close begins.
  void ShowOnRequest(Win32MainWindow& window);

 private:
  // What the copies of the folder share.
  struct Shared {
    HWND window;
    LONG closing;
  };

  // True once this copy owns the mutex: the copy that held it has ended.
  bool TakeTheFolder(DWORD milliseconds);

  HANDLE running_ = nullptr;
  HANDLE mapping_ = nullptr;
  Shared* shared_ = nullptr;
  StartInFolder start_ = StartInFolder::OnlyCopy;
};

}  // namespace vt
