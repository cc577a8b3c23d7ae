#pragma once
// The save dialog of a window driver, answered as the scenario says, noting what it proposed.

#include <filesystem>
#include <optional>

#include "platform/save_dialog.h"

namespace vt {

class AnsweringSaveDialog : public SaveDialog {
 public:
  std::optional<std::filesystem::path> AskWhereToSave(const SaveRequest& request) override {
    proposal = request.proposedName;
    return answer;
  }
  std::optional<std::filesystem::path> answer;
  Text proposal;
};

}  // namespace vt
