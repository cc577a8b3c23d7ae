// The real program with the run directory and version address of a test:
//   program_under_test RUN_DIRECTORY VERSION_URL
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "text/codepage.h"
#include "win32/program.h"
#include "win32/win32_text.h"

int main() {
  using namespace vt;
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!arguments || count < 3) return 2;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ApplicationSettings settings;
  settings.runDirectory = std::filesystem::path(arguments[1]);
  settings.versionFile.url = ToUtf8(FromWide(arguments[2]));
  ::ExitProcess(static_cast<UINT>(RunProgram(settings)));
}
