#pragma once

#include <filesystem>
#include <optional>

#include "text/text.h"

namespace vt {

// What a save dialog asks: its title, the file name it proposes and the one kind of file it
// offers, such as "CSV 文件" with the extension "csv".
struct SaveRequest {
  Text title;
  Text proposedName;
  Text kindName;
  Text extension;
};

// The system's dialog for choosing where to save a file, owned by the active window and
// blocking it until the user answers.
class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // The chosen path; nullopt when the user cancels.
  virtual std::optional<std::filesystem::path> AskWhereToSave(const SaveRequest& request) = 0;
};

}  // namespace vt
