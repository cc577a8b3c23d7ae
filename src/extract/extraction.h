#pragma once
// Filling the record list from the visitors text: manual fetch from the large edit box,
// automatic fetch from the clipboard, each extracting on a worker of its own.

#include <chrono>
#include <memory>

#include "extract/fetch_queue.h"
#include "extract/regex_object.h"
#include "platform/clipboard.h"
#include "platform/control_operations.h"
#include "platform/information_box.h"

namespace vt {

// How long a fetch may search: a pattern that is slow on line after line of a long text
// stops there, and the user is told how many lines were left.
inline constexpr std::chrono::milliseconds kFetchSearchBudget = std::chrono::seconds(20);

struct FetchServices {
  std::shared_ptr<ControlOperations> window;
  std::shared_ptr<Clipboard> clipboard;
  std::shared_ptr<FetchQueue> queue;
  InformationBox* informationBox = nullptr;  // shown on the window's thread, while the window is there
  std::chrono::milliseconds searchBudget = kFetchSearchBudget;
};

// The record pattern: a line beginning with the line-start text; group 1 the entry source up
// to the blanks before the item title; group 2 the visitor location; group 3 what follows
// "访客". Both texts are inserted verbatim, so any syntax in them acts as syntax.
Text ExtractionPattern(const Text& lineStart, const Text& itemTitle);
// Group 1: what follows "访客编号" on its line, without the blanks around it.
const Text& VisitorNumberPattern();

// Click handlers of "手动获取" and "自动获取", on the window's thread.
void ManualFetch(const FetchServices& services);
void AutomaticFetch(const FetchServices& services);

// Adds one row per match of the pattern in the subject to the record list, as the search
// finds them: numbered on from the list's rows, the groups' texts as pieces of the subject,
// with the running total in the status label. A search that outlasts its budget keeps its
// rows and tells the user how many lines it left unsearched.
void FillRecordList(const FetchServices& services, const Text& pattern, const SharedUnicode& subject);

}  // namespace vt
