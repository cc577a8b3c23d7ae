#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win32/program.h"

namespace vt {

namespace {

std::filesystem::path ExecutableDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
}

}  // namespace

}  // namespace vt

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace vt;
  // The process's services: the common controls, and COM for the window's thread.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ApplicationSettings settings;
  settings.runDirectory = ExecutableDirectory();
  settings.versionFile.url = VISITOR_TALLY_VERSION_URL;
  const int exitCode = RunProgram(settings);
  // Workers still running end with the process: nobody waits for them.
  std::fflush(nullptr);
  ::ExitProcess(static_cast<UINT>(exitCode));
}
