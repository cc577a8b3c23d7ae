#pragma once
// A long subject searched as two halves at once, the second on a worker, with the same matches
// in the same order as one pass from the start would find: a search that comes to a match
// the second half also found, in the same state, goes on as the second half did.

#include <memory>

#include "extract/regex_scan.h"
#include "platform/report_cells.h"

namespace vt {

// Subjects shorter than this are searched in one pass: a worker's start costs more than it saves.
inline constexpr std::size_t kHalvesFrom = 256 * 1024;

RegexObject::Outcome SearchInHalves(const std::shared_ptr<const RegexObject::Engine>& engine,
                                    const SharedUnicode& subject, const RegexObject::MatchFound& found,
                                    RegexObject::Clock::time_point deadline);

}  // namespace vt
