#pragma once
// Peak resident memory of this process, for benchmarks that report memory.
#include <cstddef>

// Peak resident set size so far, in bytes (VmHWM); 0 when unknown.
std::size_t PeakResidentBytes();
// Current resident set size, in bytes (VmRSS); 0 when unknown.
std::size_t CurrentResidentBytes();
