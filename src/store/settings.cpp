#include "store/settings.h"

#include <array>

#include "platform/plain_file.h"
#include "platform/profile_file.h"
#include "store/held_file_patience.h"
#include "store/store_files.h"
#include "text/codepage.h"

namespace vt {

namespace {

struct Wording {
  Text notes = FromUtf8("备注");
  Text titles = FromUtf8("标题");
  Text configuration = FromUtf8("配置");
  Text chosenSlot = FromUtf8("配置1");
  Text loading = FromUtf8("加载中...");
  Text loaded = FromUtf8("加载完成");
  std::vector<KeptBox> keptBoxes = {
      {control::编辑框1, FromUtf8("备注1")},   {control::编辑框2, FromUtf8("备注2")},
      {control::编辑框3, FromUtf8("备注3")},   {control::编辑框4, FromUtf8("备注4")},
      {control::宝贝标题1, FromUtf8("备注5")}, {control::宝贝标题2, FromUtf8("备注6")},
  };
};

const Wording& Words() {
  static const Wording words;
  return words;
}

Text TitleKey(int slot) { return Concat(Words().titles, IntegerToText(slot)); }

// What the file holds under the key, or what was written there but could not reach it yet.
Text ReadSetting(const SettingsWrites& settings, const Text& section, const Text& key) {
  if (auto kept = settings.Kept(section, key)) return *kept;
  return ReadProfileText(settings.File(), section, key);
}

// Waits while another program holds the file; yields why it could not be read, if it could not.
FileFault ReadabilityOf(const std::filesystem::path& file) {
  const FileFault fault = RetryWhileHeld(
      [&] {
        FileFault why = FileFault::None;
        ReadWholeFile(file, &why);
        return why;
      },
      SleepAPause);
  return fault == FileFault::Missing ? FileFault::None : fault;
}

// A stored file that is there but could not be read is named in the status label, so that
// an empty box is not taken for a lost text.
void TellWhatWasNotRead(ControlOperations& window, FileFault settings, FileFault visitorText) {
  const auto unread = [](FileFault fault) {
    return fault == FileFault::Held || fault == FileFault::Other || fault == FileFault::TooLarge;
  };
  const char* file = unread(visitorText) ? "实时访客.ini" : unread(settings) ? "配置.ini" : nullptr;
  if (!file) return;
  const FileFault fault = unread(visitorText) ? visitorText : settings;
  const char* reason = fault == FileFault::Held       ? "被其他程序占用"
                       : fault == FileFault::TooLarge ? "文件太大，内存放不下"
                                                      : "读取出错";
  window.SetLabelText(control::透明标签1, FromUtf8(Concat("未能读取", file, "：", reason)));
}

}  // namespace

const std::vector<KeptBox>& KeptBoxes() { return Words().keptBoxes; }

ControlName TitleSlotButton(int slot) {
  static constexpr std::array<ControlName, 4> kButtons = {control::单选框1, control::单选框2, control::单选框3,
                                                          control::单选框4};
  return kButtons[static_cast<std::size_t>(slot - 1)];
}

void LoadSavedState(ControlOperations& window, const std::filesystem::path& runDirectory, SettingsWrites& settings,
                    VisitorTextState& visitorText, const std::function<void(const Text&)>& tell) {
  // What killed saves of an earlier run left behind.
  RemoveLeftoverTemporaryFiles(SettingsFile(runDirectory));
  RemoveLeftoverTemporaryFiles(VisitorTextFile(runDirectory));

  window.SetCaption(Words().loading);
  const FileFault settingsUnread = ReadabilityOf(settings.File());
  const bool settingsRead = settingsUnread == FileFault::None;
  if (settingsRead)
    for (const KeptBox& kept : KeptBoxes())
      window.SetEditText(kept.box, ReadSetting(settings, Words().notes, kept.key));

  const Text chosenSlot = settingsRead ? ReadSetting(settings, Words().configuration, Words().chosenSlot) : Text();
  int slot = 1;
  while (slot <= 4 && chosenSlot != IntegerToText(slot)) ++slot;
  // An empty choice is slot 1, whose title comes back like any chosen slot's; the choice
  // itself stays unwritten until the user clicks a slot.
  if (chosenSlot.empty()) slot = 1;
  const Text title = settingsRead && slot <= 4 ? ReadSetting(settings, Words().titles, TitleKey(slot)) : Text();
  // One step on the window's thread: a slot the user has clicked meanwhile is the user's
  // choice, and the loader's title must not be saved under it.
  window.RunAsOneOperation([&] {
    for (int button = 1; button <= 4; ++button)
      if (window.IsChecked(TitleSlotButton(button))) return;
    if (slot > 4) return;
    // No radio button is checked yet, so the write-back of this setting writes nothing.
    window.SetEditText(control::宝贝标题, title);
    window.Check(TitleSlotButton(slot));
  });

  const Text notLoaded = LoadVisitorText(window, runDirectory, visitorText);
  TellWhatWasNotRead(window, settingsUnread, visitorText.Unread());
  window.SetCaption(Words().loaded);
  if (!notLoaded.empty()) tell(notLoaded);
}

void SaveNote(ControlOperations& window, SettingsWrites& settings, ControlName box, const Text& key) {
  settings.Write(Words().notes, key, window.EditText(box));
}

void SaveItemTitle(ControlOperations& window, SettingsWrites& settings) {
  for (int slot = 1; slot <= 4; ++slot) {
    if (!window.IsChecked(TitleSlotButton(slot))) continue;
    settings.Write(Words().titles, TitleKey(slot), window.EditText(control::宝贝标题));
    return;
  }
}

void SelectTitleSlot(ControlOperations& window, SettingsWrites& settings, int slot) {
  FileFault fault = FileFault::None;
  const Text key = TitleKey(slot);
  const auto kept = settings.Kept(Words().titles, key);
  const Text title = kept ? *kept : ReadProfileText(settings.File(), Words().titles, key, &fault);
  // A title that could not be read must not be written back as empty over the stored one.
  if (fault != FileFault::None && fault != FileFault::Missing) {
    SettingsWrites::Paused paused(settings);
    window.SetEditText(control::宝贝标题, Text());
  } else {
    window.SetEditText(control::宝贝标题, title);
  }
  settings.Write(Words().configuration, Words().chosenSlot, IntegerToText(slot));
}

}  // namespace vt
