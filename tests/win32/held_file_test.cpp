// Files another program holds open without sharing, as virus scanners, sync clients and
// spreadsheets do: a helper process holds one of the two files while the window starts,
// while the user types or while it closes.
#include <windows.h>

#include <thread>

#include "platform/profile_file.h"
#include "scenarios/scenario.h"

namespace vt {

namespace {

// The helper process holding a file for a while; the destructor waits for it to let go.
class FileHolder {
 public:
  // Starts file_holder.exe from the test's own directory with the file, the milliseconds to hold
  // it and a ready mark beside the file. It then polls every 10 ms, for up to 20 seconds, until
  // the mark exists, so the test goes on only once the file is really held.
  FileHolder(const std::filesystem::path& file, std::chrono::milliseconds hold) {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path ready = file.parent_path() / L"held.ready";
    std::wstring commandLine = L"\"" + (std::filesystem::path(self).parent_path() / L"file_holder.exe").wstring() +
                               L"\" \"" + file.wstring() + L"\" " + std::to_wstring(hold.count()) + L" \"" +
                               ready.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process_);
    EXPECT_TRUE(started_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Stops at once if the process did not start.
    while (started_ && !std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(ready)) << "the file was not held";
    // Removing the mark lets a later holder in the same directory wait for its own.
    std::filesystem::remove(ready);
  }
  ~FileHolder() { LetGo(); }
  // Waits up to 30 seconds for the helper to exit, which happens when its hold time ends, then
  // closes both handles. Clearing started_ makes later calls, and the destructor's call, do
  // nothing.
  void LetGo() {
    if (!started_) return;
    ::WaitForSingleObject(process_.hProcess, 30000);
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
    started_ = false;
  }
  // True only while the helper process is still running, that is, while it still holds the file.
  bool Holds() const { return started_ && ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

const Text kStored = G("[数据]\r\n数据1=保存的访客文本\r\n第二行\r\n");

// Longer than the few seconds the loader waits for a held file.
constexpr auto kBeyondPatience = std::chrono::milliseconds(7000);

class VisitorFileHeldAtStart : public Scenario {
 protected:
  // Writes the stored text and then holds the file longer than the loader waits, so the window
  // starts without having read it.
  void BeforeLoad() override {
    WriteBytes(VisitorFile(), kStored);
    holder_ = std::make_unique<FileHolder>(VisitorFile(), kBeyondPatience);
  }
  // Lists the files in the run directory whose names begin with the put-aside prefix, where an
  // unread visitor file is kept.
  std::vector<std::filesystem::path> PutAside() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(runDirectory_.path()))
      if (entry.path().filename().wstring().starts_with(L"实时访客-未读取-")) found.push_back(entry.path());
    return found;
  }
  std::unique_ptr<FileHolder> holder_;
};

// An untouched box makes the close write nothing: no retry question is shown, the stored text
// stays and nothing is put aside.
TEST_F(VisitorFileHeldAtStart, AnUntouchedBoxLeavesTheStoredTextAsItWas) {
  EXPECT_EQ(Controls().EditText(control::编辑框5), "");
  EXPECT_EQ(LabelText(), G("未能读取实时访客.ini：被其他程序占用"));
  holder_->LetGo();
  // Declines any retry question the close might show. The test then checks that none was shown.
  Window().AnswerRetryQuestions({false});
  Window().Close();
  EXPECT_EQ(Window().RetryQuestions().shown, 0);
  EXPECT_EQ(ReadBytes(VisitorFile()), kStored);
  EXPECT_TRUE(PutAside().empty());
}

TEST_F(VisitorFileHeldAtStart, ANewTextIsSavedAndTheUnreadFileKeptBesideIt) {
  // A new text typed over the unread file is saved at the close, and the unread file is kept
  // beside it byte for byte.
  Controls().SetEditText(control::编辑框5, G("新的文本"));
  holder_->LetGo();
  Window().Close();
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=新的文本\r\n"));
  const auto aside = PutAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), kStored);
}

class SettingsHeldAtStart : public Scenario {
 protected:
  void BeforeLoad() override {
    WriteBytes(SettingsFile(), kSettings);
    holder_ = std::make_unique<FileHolder>(SettingsFile(), kBeyondPatience);
  }
  const Text kSettings = G("[备注]\r\n备注1=旧备注\r\n[标题]\r\n标题1=旧标题\r\n");
  std::unique_ptr<FileHolder> holder_;
};

// The settings were not read, so the close must not write the empty box over the notes the file
// holds.
TEST_F(SettingsHeldAtStart, NoEmptyBoxIsWrittenOverWhatTheFileHolds) {
  EXPECT_EQ(Controls().EditText(control::编辑框1), "");
  EXPECT_EQ(LabelText(), G("未能读取配置.ini：被其他程序占用"));
  holder_->LetGo();
  Window().AnswerRetryQuestions({false});
  Window().Close();
  EXPECT_EQ(Window().RetryQuestions().shown, 0);
  EXPECT_EQ(ReadBytes(SettingsFile()), kSettings);
}

using HeldFiles = Scenario;

// A two-second hold at the close is waited out without a question, and the new text is saved.
TEST_F(HeldFiles, AVisitorFileHeldForAMomentAtTheCloseIsWaitedFor) {
  Controls().SetEditText(control::编辑框5, G("文本"));
  Window().AnswerRetryQuestions({false});
  WriteBytes(VisitorFile(), kStored);
  FileHolder holder(VisitorFile(), std::chrono::milliseconds(2000));
  Window().Close();
  EXPECT_EQ(Window().RetryQuestions().shown, 0);
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=文本\r\n"));
}

// A seven-second hold makes the close ask once, naming the file and saying it is held. The queued
// yes retries, and the file ends up holding the new text.
TEST_F(HeldFiles, AVisitorFileHeldLongerAtTheCloseIsToldAndSavedByARetry) {
  Controls().SetEditText(control::编辑框5, G("文本"));
  Window().AnswerRetryQuestions({true});
  WriteBytes(VisitorFile(), kStored);
  FileHolder holder(VisitorFile(), kBeyondPatience);
  Window().Close();
  const auto question = Window().RetryQuestions();
  EXPECT_EQ(question.shown, 1) << question.text;
  EXPECT_NE(question.text.find(G("实时访客.ini")), std::string::npos) << question.text;
  EXPECT_NE(question.text.find(G("占用")), std::string::npos) << question.text;
  EXPECT_EQ(ReadBytes(VisitorFile()), G("[数据]\r\n数据1=文本\r\n"));
}

// The typed write does not wait out the 1.5-second hold, so the helper still holds the file after
// Type. Leaving the block waits for it to let go, and the next typing writes both notes.
TEST_F(HeldFiles, ANoteTypedWhileTheSettingsAreHeldReachesTheFileLater) {
  {
    FileHolder holder(SettingsFile(), std::chrono::milliseconds(1500));
    Type(control::编辑框1, "a");
    EXPECT_TRUE(holder.Holds());  // the write could not wait for it
  }
  Type(control::编辑框2, "b");
  EXPECT_EQ(ReadProfileText(SettingsFile(), G("备注"), G("备注1")), "a");
  EXPECT_EQ(ReadProfileText(SettingsFile(), G("备注"), G("备注2")), "b");
}

// The close waits out the 2.5-second hold and saves the note typed during it, without asking.
TEST_F(HeldFiles, ANoteTypedWhileTheSettingsAreHeldIsSavedAtTheClose) {
  FileHolder holder(SettingsFile(), std::chrono::milliseconds(2500));
  Type(control::编辑框1, "a");
  Window().AnswerRetryQuestions({false});
  Window().Close();
  EXPECT_EQ(Window().RetryQuestions().shown, 0);
  EXPECT_EQ(ReadProfileText(SettingsFile(), G("备注"), G("备注1")), "a");
}

}  // namespace

}  // namespace vt
