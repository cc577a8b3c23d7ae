// The program as its own process: ended by the system while it saves or while it fetches,
// and started again beside a copy that runs or closes.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <random>

#include "scenarios/scenario.h"

extern char** environ;

namespace vt {

namespace {

// Polls until the condition holds; false when it did not within the time.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// What program_under_test does once its loader is done: an action and its arguments.
using Action = std::vector<std::string>;

class Program {
 public:
  Program(const std::filesystem::path& runDirectory, const Action& action = {}, std::string url = "") {
    if (url.empty()) url = PassingVersionServer().Url(kVersionPath);
    std::vector<std::string> arguments = {PROGRAM_UNDER_TEST, runDirectory.string(), url, TlsServer::CaFile()};
    arguments.insert(arguments.end(), action.begin(), action.end());
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (posix_spawn(&pid_, PROGRAM_UNDER_TEST, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  void Signal(int signal) { ::kill(pid_, signal); }
  // The exit status, or nullopt when the program is still running after the time.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return status;
      }
      if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

// The loader has written the notes back by the time the visitor text is being loaded.
bool WaitForLoader(const std::filesystem::path& directory) {
  const auto settings = SettingsFile(directory);
  return WaitUntil([&] { return ReadBytes(settings).find(G("备注6=")) != std::string::npos; });
}

TEST(ProgramProcess, KilledAtAnyMomentOfTheSaveItLeavesTheOldOrTheNewFile) {
  const Text old = G("旧的访客文本\r\n第二行");
  const Text saved = Concat(G("[数据]\r\n数据1="), old, "\r\n");
  std::mt19937 random(11);
  for (int run = 0; run < 8; ++run) {
    TemporaryDirectory directory;
    WriteBytes(VisitorTextFile(directory.path()), old);
    Program program(directory.path());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(WaitForLoader(directory.path()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program.Signal(SIGTERM);  // the close request: the save begins with its wait
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 900));
    program.Signal(SIGKILL);
    ASSERT_TRUE(program.WaitForExit(std::chrono::seconds(10)));
    const Text content = ReadBytes(VisitorTextFile(directory.path()));
    EXPECT_TRUE(content == old || content == saved) << "run " << run << ": " << content;
  }
}

TEST(ProgramProcess, ASecondStartInTheSameFolderEndsAtOnceWithoutTouchingTheFiles) {
  TemporaryDirectory directory, elsewhere;
  const auto settings = SettingsFile(directory.path());
  Program first(directory.path());
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitForLoader(directory.path()));
  // Files the second copy would rewrite at once if it loaded: a settings file without the
  // notes the loader writes back, a visitor file it would read.
  const Text settingsBytes = G("[配置]\r\n配置1=2\r\n");
  const Text visitorBytes = G("第一个窗口的文本");
  WriteBytes(settings, settingsBytes);
  WriteBytes(VisitorTextFile(directory.path()), visitorBytes);

  Program second(directory.path());
  ASSERT_TRUE(second.Started());
  const auto status = second.WaitForExit(std::chrono::seconds(20));
  ASSERT_TRUE(status.has_value()) << "the second copy kept running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_EQ(ReadBytes(settings), settingsBytes);
  EXPECT_EQ(ReadBytes(VisitorTextFile(directory.path())), visitorBytes);

  // Another folder is another program.
  Program other(elsewhere.path());
  ASSERT_TRUE(other.Started());
  EXPECT_TRUE(WaitForLoader(elsewhere.path()));
  EXPECT_FALSE(other.WaitForExit(std::chrono::milliseconds(0)).has_value());  // loaded, and still running
  EXPECT_FALSE(first.WaitForExit(std::chrono::milliseconds(0)).has_value());
}

// Started again while the first copy's close saves its text (after a 0.5 s wait): the second
// copy waits for the first to end, then opens with the text the first saved.
TEST(ProgramProcess, AStartWhileTheFirstCopyClosesOpensWithTheTextItSaved) {
  TemporaryDirectory directory;
  const auto run = directory.path();
  WriteBytes(VisitorTextFile(run), G("[数据]\r\n数据1=第一个窗口的文本\r\n"));
  const std::string changed = "关闭前改过的文本";
  Program first(run, {"close", changed});
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(run / "closing"); }));

  Program second(run, {"report"});
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(WaitUntil([&] { return !ReadBytes(run / "shown").empty(); })) << "the second copy opened no window";
  EXPECT_EQ(ReadBytes(run / "shown"), changed);
  EXPECT_EQ(ReadBytes(VisitorTextFile(run)), Concat(G("[数据]\r\n数据1="), G(changed.c_str()), "\r\n"));
  const auto firstStatus = first.WaitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(firstStatus.has_value()) << "the first copy did not end";
  EXPECT_TRUE(WIFEXITED(*firstStatus) && WEXITSTATUS(*firstStatus) == 0);
  EXPECT_FALSE(second.WaitForExit(std::chrono::milliseconds(0)).has_value());
}

TEST(ProgramProcess, EndedWhileTheVersionCheckWaitsItEndsCleanlyAtOnce) {
  TemporaryDirectory directory;
  const Text stored = G("[数据]\r\n数据1=访客文本\r\n");
  WriteBytes(VisitorTextFile(directory.path()), stored);
  TlsServer silent("", TlsServer::Behaviour::NeverAnswer);
  Program program(directory.path(), {}, silent.Url(kVersionPath));
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(WaitUntil([&] { return !silent.Requests().empty(); }));  // into the check's 30 s wait
  program.Signal(SIGTERM);
  const auto status = program.WaitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value()) << "still waiting for the server";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
  EXPECT_EQ(ReadBytes(VisitorTextFile(directory.path())), stored);
}

// Ended by the system while a fetch adds rows, while a count appends its rows, or while the
// save of a first termination request waits: every time the program ends at once, cleanly,
// with the visitor text saved.
class EndedDuringALongOperation : public ::testing::TestWithParam<const char*> {};

TEST_P(EndedDuringALongOperation, EndsPromptlyAndCleanlyWithTheTextSaved) {
  const std::string operation = GetParam();
  Text visitors;
  for (int i = 0; i < 200000; ++i) visitors += Concat("A src", IntegerToText(i % 60000), G(" B\r\nloc\r\n访客1\r\n"));
  std::mt19937 random(17);
  for (int run = 0; run < 3; ++run) {
    TemporaryDirectory directory;
    WriteBytes(SettingsFile(directory.path()), G("[备注]\r\n备注5=A\r\n[标题]\r\n标题1=B\r\n[配置]\r\n配置1=1\r\n"));
    WriteBytes(VisitorTextFile(directory.path()), visitors);
    Program program(directory.path(), operation == "save" ? Action{} : Action{operation});
    ASSERT_TRUE(program.Started());
    if (operation == "save") {
      ASSERT_TRUE(WaitForLoader(directory.path()));
      std::this_thread::sleep_for(std::chrono::seconds(2));
      program.Signal(SIGTERM);
    } else {
      ASSERT_TRUE(
          WaitUntil([&] { return std::filesystem::exists(directory.path() / "pressed"); }, std::chrono::seconds(60)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 300));
    program.Signal(SIGTERM);
    const auto status = program.WaitForExit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << operation << " run " << run << ": the program did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << operation << " run " << run;
    EXPECT_EQ(ReadBytes(VisitorTextFile(directory.path())), Concat(G("[数据]\r\n数据1="), visitors, "\r\n"))
        << operation << " run " << run;
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, EndedDuringALongOperation, ::testing::Values("fetch", "count", "save"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

}  // namespace vt
