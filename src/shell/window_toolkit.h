#pragma once
// What a window's toolkit does for the program's control operations, and nothing more: the
// shell's WindowOperations carry out every operation through these (and the report lists'
// views, and the visitor box), on the window's thread. Texts are UTF-16.

#include <optional>
#include <string>
#include <string_view>

#include "platform/control_names.h"

namespace vt {

class WindowToolkit {
 public:
  virtual ~WindowToolkit() = default;
  // A one-line edit box's text; nullopt for a name that is no such box. Setting it raises
  // the box's text-changed event exactly once, after the text is in place; the text set holds
  // no line break.
  virtual std::optional<std::u16string> LineText(ControlName box) = 0;
  virtual void SetLineText(ControlName box, std::u16string_view text) = 0;
  // Radio buttons: checking one from the program raises no clicked event.
  virtual bool IsChecked(ControlName button) = 0;
  virtual void Check(ControlName button) = 0;
  // Drop-down lists: 0-based index of the selected item, -1 when none is.
  virtual int CurrentSelection(ControlName list) = 0;
  virtual void SetLabelText(ControlName label, std::u16string_view text) = 0;
  virtual void SetCaption(std::u16string_view caption) = 0;
  virtual void SetOuterWidth(int width) = 0;
  // Asks for the window to be destroyed and returns at once.
  virtual void RequestDestroy() = 0;
  // Dispatches the window events already queued; on the window's thread itself.
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace vt
