#include "win32/single_instance.h"

#include <cstdint>
#include <string>

namespace {

// The same folder however it is spelt: canonical and without regard to case, as the file
// system sees it.
std::wstring MappingName(const std::filesystem::path& runDirectory) {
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

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& runDirectory) {
  mapping_ = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HWND),
                                  MappingName(runDirectory).c_str());
  if (!mapping_) return;  // without the mark the program still runs
  const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
  shared_ = static_cast<HWND*>(::MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HWND)));
  if (!existed) return;
  onlyCopy_ = false;
  HWND running = shared_ ? *shared_ : nullptr;
  if (running && ::IsWindow(running)) {
    if (::IsIconic(running)) ::ShowWindow(running, SW_RESTORE);
    ::SetForegroundWindow(running);
  }
}

SingleInstance::~SingleInstance() {
  if (shared_) ::UnmapViewOfFile(shared_);
  if (mapping_) ::CloseHandle(mapping_);
}

void SingleInstance::ShowOnRequest(HWND window) {
  if (onlyCopy_ && shared_) *shared_ = window;
}
