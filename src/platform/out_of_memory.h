#pragma once
// Memory that runs out where no part of the program catches it (an allocation deep in the
// toolkit, on a worker) ends the program: never without a word. The user is told, and no
// file is written in such a state, so both files stay as they were.

#include <functional>

#include "text/text.h"

namespace vt {

// From now on such an end first calls `tell` with the words for the user, on whichever
// thread it happens; a little memory is kept aside for it and given back first.
void TellWhenMemoryRunsOut(std::function<void(const Text&)> tell);

}  // namespace vt
