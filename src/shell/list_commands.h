#pragma once
// What the items of the report lists' context menu do: copy a row or the whole list to the
// clipboard, export the list to a CSV file, show the count list's chart and save its picture.
// A file that cannot be written is told.

#include <string>

#include "platform/clipboard.h"
#include "platform/control_operations.h"
#include "platform/information_box.h"
#include "platform/save_dialog.h"
#include "shell/chart_view.h"
#include "shell/list_menu.h"

namespace vt {

struct ListCommandServices {
  ControlOperations& window;
  Clipboard& clipboard;
  SaveDialog& saveDialog;
  InformationBox& informationBox;
  ChartView& chartView;
};

void RunListCommand(const ListCommandServices& services, ControlName list, int row, ListCommand command);

// Asks where to save the chart's picture and writes it there; no bytes: the picture could not
// be made, which is told.
void SaveChartPicture(const ListCommandServices& services, const std::string& png);

}  // namespace vt
