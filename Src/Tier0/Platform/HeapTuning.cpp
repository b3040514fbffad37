#include "Tier0/Platform/util_HeapTuning.h"

#include <atomic>
#include <malloc.h>

namespace Utils {

namespace {

// Large enough for a level's worth of transient memory; blocks past the mmap
// threshold would be unmapped on every free.
const int kTrimThreshold = 256 * 1024 * 1024;
const int kMmapThreshold = 32 * 1024 * 1024;

std::atomic<bool> s_bHeapTuned(false);

} // namespace

void KeepFreedHeapMemory()
{
    if (s_bHeapTuned.exchange(true))
        return;
    // Setting either also stops glibc from moving the thresholds by itself.
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
}

} // namespace Utils
