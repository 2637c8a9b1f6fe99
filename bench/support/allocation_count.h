#pragma once

namespace bench {

// Calls of global operator new since the program started. Linking this in
// replaces the program's global new and delete with counting ones.
long AllocationCount();

}  // namespace bench
