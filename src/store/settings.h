#pragma once
// The settings file: the notes, the line-start text, the visitor number, the four title
// slots and the chosen slot, saved at every change and loaded at start.

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/control_operations.h"
#include "store/settings_writes.h"
#include "store/visitor_text.h"

namespace vt {

// The loader, on a worker of its own: captions, notes, the chosen title slot, then the
// visitor text. A settings file that is there but cannot be read (held by another program
// beyond the few seconds waited for it) fills no box, so that no empty text is written back
// over what it holds. What the user must be told (a stored text too large to load) goes to `tell`.
void LoadSavedState(ControlOperations& window, const std::filesystem::path& runDirectory, SettingsWrites& settings,
                    VisitorTextState& visitorText, const std::function<void(const Text&)>& tell);

// Text-changed handler of a kept box: box and note key ("备注1".."备注6" in the code page).
void SaveNote(ControlOperations& window, SettingsWrites& settings, ControlName box, const Text& key);

// Text-changed handler of the item title: saved under the checked slot's title key.
void SaveItemTitle(ControlOperations& window, SettingsWrites& settings);

// Clicked handler of the radio button of slot 1..4.
void SelectTitleSlot(ControlOperations& window, SettingsWrites& settings, int slot);

// The six kept boxes with their note keys, in the order the loader fills them.
struct KeptBox {
  ControlName box;
  Text key;
};
const std::vector<KeptBox>& KeptBoxes();

// The radio button of slot 1..4.
ControlName TitleSlotButton(int slot);

}  // namespace vt
