#pragma once

#include <windows.h>

#include <filesystem>

// One copy of the program per run folder. The first copy holds a named mapping, which the
// system frees when the process ends, crashes included; a later copy finds it, brings the
// first copy's window to the front and stops before touching either file.
class SingleInstance {
 public:
  explicit SingleInstance(const std::filesystem::path& runDirectory);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool IsOnlyCopy() const { return onlyCopy_; }
  // Recorded for a later copy to raise.
  void ShowOnRequest(HWND window);

 private:
  HANDLE mapping_ = nullptr;
  HWND* shared_ = nullptr;
  bool onlyCopy_ = true;
};
