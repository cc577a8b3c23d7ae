/*
 * Holds the window's controls as one table of definitions, built once on first use and shared
 * after, and looks controls up in it by a linear search. Each entry gives a kind, position and
 * size, and as the kind needs, a caption, a drop-down's items or a report list's column headers
 * and widths.
 */
#include "shell/control_table.h"

namespace vt {

const std::vector<ControlDefinition>& ControlTable() {
  using K = ControlKind;
  static const std::vector<ControlDefinition> table = {
      {control::组合框_排序列, K::DropDownList, 800, 64, 80, 20, "", {"0", "1"}, 0},
      {control::组合框_升降序, K::DropDownList, 628, 65, 72, 20, "", {"升序", "降序"}, 1},
      {control::按钮5, K::PushButton, 628, 32, 80, 30, "排序"},
      {control::透明标签1, K::TransparentLabel, 160, 64, 296, 20},
      {control::宝贝标题2, K::LineEdit, 6, 1, 150, 30},
      {control::宝贝标题1, K::LineEdit, 158, 33, 80, 30},
      {control::按钮3, K::PushButton, 8, 35, 60, 30, "清空"},
      {control::编辑框5, K::MultiLineEdit, 5, 32, 150, 483},
      {control::单选框4, K::RadioButton, 537, 9, 20, 20},
      {control::编辑框4, K::LineEdit, 557, 9, 60, 20},
      {control::单选框3, K::RadioButton, 441, 9, 20, 20},
      {control::编辑框3, K::LineEdit, 461, 9, 60, 20},
      {control::单选框2, K::RadioButton, 345, 9, 20, 20},
      {control::编辑框2, K::LineEdit, 365, 9, 60, 20},
      {control::编辑框1, K::LineEdit, 269, 8, 60, 20},
      {control::单选框1, K::RadioButton, 249, 8, 20, 20},
      {control::按钮4, K::PushButton, 628, 2, 80, 30, "统计"},
      {control::宝贝标题, K::LineEdit, 244, 33, 375, 30},
      {control::按钮2, K::PushButton, 711, 2, 80, 60, "自动获取"},
      {control::超级列表框2, K::ReportList, 461, 65, 330, 450, "", {}, -1, {{"次数", 50}, {"入店来源", 250}}},
      {control::按钮1, K::PushButton, 158, 2, 80, 30, "手动获取"},
      {control::超级列表框1,
       K::ReportList,
       158,
       85,
       300,
       430,
       "",
       {},
       -1,
       {{"No.", 35}, {"入店来源", 100}, {"访客位置", 100}, {"编号", 40}}},
  };
  return table;
}

const ControlDefinition* FindControl(ControlName name) {
  for (const ControlDefinition& definition : ControlTable())
    if (definition.name == name) return &definition;
  return nullptr;
}

bool IsMultiLineEdit(ControlName name) {
  const ControlDefinition* definition = FindControl(name);
  // An unknown name counts as not multi-line.
  return definition && definition->kind == ControlKind::MultiLineEdit;
}

std::size_t NextTabStop(std::ptrdiff_t current, std::size_t count, bool backwards) {
  const auto stops = static_cast<std::ptrdiff_t>(count);
  // With no current stop, forward starts from -1 so it lands on stop 0, and backward starts from 0
  // so it lands on the last stop.
  if (current < 0) current = backwards ? 0 : -1;
  // The inner % can be negative in C++, so stops is added before the second %: from 0 backwards
  // with 5 stops, (-1 % 5 + 5) % 5 = 4.
  return static_cast<std::size_t>(((current + (backwards ? -1 : 1)) % stops + stops) % stops);
}

}  // namespace vt
