#pragma once
#include <cstdint>

namespace tessivar_core::process {

// How many forks separate this process from the one that first asked: 0 there, one
// more in each child, whichever thread forked. What cannot cross a fork (threads,
// their locks and queues, connections shared with the parent) remembers the
// generation that built it and is built afresh on first use where it differs; the
// parent's copy is then left untouched, never used and never freed.
std::uint64_t generation();

}  // namespace tessivar_core::process
