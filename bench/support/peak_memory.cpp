/*
 * Reads this process's resident-memory figures from the Linux /proc/self/status file. Each public
 * function asks ReadStatusField for one labelled line and converts its kilobyte count to bytes.
 */
#include "peak_memory.h"

#include <cstdio>
#include <cstring>

namespace {
std::size_t ReadStatusField(const char *field)
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    std::size_t kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0) {
            // The number after the label is taken, so "VmHWM:   5120 kB" gives 5120 and a return
            // of 5242880 bytes. A missing line or unreadable file leaves kb at 0.
            std::sscanf(line + n, " %zu", &kb);
            break;
        }
    }
    std::fclose(f);
    return kb * 1024;
}
} // namespace

std::size_t PeakResidentBytes() { return ReadStatusField("VmHWM:"); }
std::size_t CurrentResidentBytes() { return ReadStatusField("VmRSS:"); }
