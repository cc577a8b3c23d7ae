#pragma once

#include "platform/save_dialog.h"

namespace vt {

// The toolkit's save dialog, starting in the user's documents folder.
class QtSaveDialog : public SaveDialog {
 public:
  std::optional<std::filesystem::path> AskWhereToSave(const SaveRequest& request) override;
};

}  // namespace vt
