// The Windows program as a process under Wine: its files after a first start and a restart,
// and a second copy in the same folder, beside a running or a closing first copy.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "code_page_literal.h"
#include "store/store_files.h"
#include "support/tls_server.h"
#include "temp_directory.h"
#include "win32/win32_text.h"

namespace vt {

namespace {

TlsServer& PassingVersionServer() {
  static TlsServer server(HttpResponse("200 OK", FromUtf8("版本【V20191028】")));
  return server;
}

std::wstring ProgramPath() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return (std::filesystem::path(path).parent_path() / L"program_under_test.exe").wstring();
}

class Program {
 public:
  explicit Program(const std::filesystem::path& runDirectory) {
    std::wstring commandLine = L"\"" + ProgramPath() + L"\" \"" + runDirectory.wstring() + L"\" \"" +
                               WideOfUtf8(PassingVersionServer().Url(kVersionPath)) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process_);
  }
  ~Program() {
    if (!started_) return;
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 9);
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }

  // The main window, once the loader has set its last caption.
  HWND LoadedWindow() {
    const std::wstring loaded = WideOfUtf8("加载完成");
    for (auto deadline = Soon(); std::chrono::steady_clock::now() < deadline;) {
      HWND window = nullptr;
      while ((window = ::FindWindowExW(nullptr, window, L"VisitorTallyMainWindow", nullptr))) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        wchar_t caption[32] = {};
        ::GetWindowTextW(window, caption, 32);
        if (owner == process_.dwProcessId && caption == loaded) return window;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
  }
  // The exit code once the process has ended within the time; -1 while it runs.
  long WaitForExit(std::chrono::milliseconds limit) {
    if (::WaitForSingleObject(process_.hProcess, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
  }
  // Closes the window as the close box does and waits for the end.
  long Close() {
    HWND window = LoadedWindow();
    if (!window) return -1;
    ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return WaitForExit(std::chrono::seconds(20));
  }

 private:
  static std::chrono::steady_clock::time_point Soon() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(30);
  }
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// The visitor box of a window of another process: its one Scintilla control.
HWND VisitorBox(HWND window) { return ::FindWindowExW(window, nullptr, L"Scintilla", nullptr); }

// Asked of the control itself: GetWindowText does not ask a control of another process.
std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(::SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

TEST(ProgramProcess, AFirstStartAndARestartLeaveBothFilesByteForByte) {
  TemporaryDirectory directory;
  {
    Program first(directory.path());
    ASSERT_TRUE(first.Started());
    EXPECT_EQ(first.Close(), 0);
  }
  const Text emptyNotes = G("[备注]\r\n备注1=\r\n备注2=\r\n备注3=\r\n备注4=\r\n备注5=\r\n备注6=\r\n");
  EXPECT_EQ(ReadBytes(SettingsFile(directory.path())), emptyNotes);
  EXPECT_EQ(ReadBytes(VisitorTextFile(directory.path())), G("[数据]\r\n数据1=\r\n"));

  // Files as the program writes them come back unchanged from a run that changes nothing.
  const Text settings =
      G("[备注]\r\n备注1=一\r\n备注2=二\r\n备注3=\r\n备注4=四\r\n备注5=来源：\r\n备注6=访客号\r\n"
        "[配置]\r\n配置1=2\r\n[标题]\r\n标题2=宝贝\u00A0标题\r\n");
  const Text visitors = G("[数据]\r\n数据1=甲\u3000乙\U0001F600\r\n");
  WriteBytes(SettingsFile(directory.path()), settings);
  WriteBytes(VisitorTextFile(directory.path()), visitors);
  {
    Program again(directory.path());
    ASSERT_TRUE(again.Started());
    EXPECT_EQ(again.Close(), 0);
  }
  EXPECT_EQ(ReadBytes(SettingsFile(directory.path())), settings);
  EXPECT_EQ(ReadBytes(VisitorTextFile(directory.path())), visitors);
}

TEST(ProgramProcess, ASecondStartInTheSameFolderEndsAtOnceWithoutTouchingTheFiles) {
  TemporaryDirectory directory;
  Program first(directory.path());
  ASSERT_TRUE(first.Started());
  ASSERT_NE(first.LoadedWindow(), nullptr);
  const Text settingsBytes = G("[配置]\r\n配置1=2\r\n");
  const Text visitorBytes = G("第一个窗口的文本");
  WriteBytes(SettingsFile(directory.path()), settingsBytes);
  WriteBytes(VisitorTextFile(directory.path()), visitorBytes);

  Program second(directory.path());
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitForExit(std::chrono::seconds(20)), 0);
  EXPECT_EQ(ReadBytes(SettingsFile(directory.path())), settingsBytes);
  EXPECT_EQ(ReadBytes(VisitorTextFile(directory.path())), visitorBytes);
  EXPECT_EQ(first.WaitForExit(std::chrono::milliseconds(0)), -1);  // still running
}

// Started again while the first copy's close saves its text (after a 0.5 s wait): the second
// copy waits for the first to end, then opens with the text the first saved.
TEST(ProgramProcess, AStartWhileTheFirstCopyClosesOpensWithTheTextItSaved) {
  TemporaryDirectory directory;
  WriteBytes(VisitorTextFile(directory.path()), G("[数据]\r\n数据1=第一个窗口的文本\r\n"));
  Program first(directory.path());
  ASSERT_TRUE(first.Started());
  HWND window = first.LoadedWindow();
  ASSERT_NE(window, nullptr);
  HWND box = VisitorBox(window);
  ASSERT_NE(box, nullptr);
  const std::wstring changed = WideOfUtf8("关闭前改过的文本");
  ::SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(changed.c_str()));
  ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);

  Program second(directory.path());
  ASSERT_TRUE(second.Started());
  HWND secondWindow = second.LoadedWindow();
  ASSERT_NE(secondWindow, nullptr) << "the second copy opened no window";
  EXPECT_EQ(TextOf(VisitorBox(secondWindow)), changed);
  EXPECT_EQ(ReadBytes(VisitorTextFile(directory.path())), G("[数据]\r\n数据1=关闭前改过的文本\r\n"));
  EXPECT_EQ(first.WaitForExit(std::chrono::seconds(10)), 0);
  EXPECT_EQ(second.WaitForExit(std::chrono::milliseconds(0)), -1);  // still running
}

}  // namespace

}  // namespace vt
