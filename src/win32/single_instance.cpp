#include "win32/single_instance.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "win32/main_window.h"

namespace vt {

namespace {

// The same folder however it is spelt: canonical and without regard to case, as the file
// system sees it.
std::wstring FolderName(const std::filesystem::path& runDirectory) {
  std::error_code failed;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(runDirectory, failed);
  std::wstring folder = (failed ? runDirectory : canonical).wstring();
  if (!folder.empty()) ::CharLowerBuffW(folder.data(), static_cast<DWORD>(folder.size()));
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (wchar_t character : folder) hash = (hash ^ static_cast<std::uint16_t>(character)) * 1099511628211ull;
  wchar_t name[64];
  ::swprintf(name, 64, L"Local\\visitor-tally-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

void BringToTheFront(HWND window) {
  if (!window || !::IsWindow(window)) return;  // not made yet: it shows itself
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  ::SetForegroundWindow(window);
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& runDirectory) {
  const std::wstring name = FolderName(runDirectory);
  running_ = ::CreateMutexW(nullptr, FALSE, (name + L"-running").c_str());
  mapping_ = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared), name.c_str());
  if (mapping_) shared_ = static_cast<Shared*>(::MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
  if (!running_ || !shared_) return;  // without the mark the program still runs
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + kClosingCopyWait;
  // Short rounds: another start waiting beside this one may take the folder first, and is
  // then the running copy to show.
  DWORD round = 0;
  while (!TakeTheFolder(round)) {
    if (!::InterlockedCompareExchange(&shared_->closing, 0, 0)) {
      BringToTheFront(shared_->window);
      start_ = StartInFolder::RunningCopyShown;
      return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      start_ = StartInFolder::ClosingCopyOutlastedWait;
      return;
    }
    round = static_cast<DWORD>(std::min<long long>(left, 50));
  }
  shared_->window = nullptr;
  ::InterlockedExchange(&shared_->closing, 0);
}

bool SingleInstance::TakeTheFolder(DWORD milliseconds) {
  const DWORD result = ::WaitForSingleObject(running_, milliseconds);
  // Abandoned: the copy that owned it ended without giving it back, as any ended copy does.
  // A failed wait must not keep the user from the program.
  return result != WAIT_TIMEOUT;
}

SingleInstance::~SingleInstance() {
  if (shared_) ::UnmapViewOfFile(shared_);
  if (mapping_) ::CloseHandle(mapping_);
  if (running_) {
    if (start_ == StartInFolder::OnlyCopy) ::ReleaseMutex(running_);
    ::CloseHandle(running_);
  }
}

void SingleInstance::ShowOnRequest(Win32MainWindow& window) {
  if (start_ != StartInFolder::OnlyCopy || !shared_) return;
  shared_->window = window.Handle();
  // From here the copy is closing: a later start waits for its end instead of ending.
  window.OnCloseBegun([shared = shared_] { ::InterlockedExchange(&shared->closing, 1); });
}

}  // namespace vt
