#pragma once
// Process-wide allocator settings for a program that runs frames.

namespace Utils {

// Keeps freed heap memory in the process instead of handing it back to the
// kernel: a frame that frees and reallocates the same sizes (the physics
// solver's per-step arrays) then makes no brk/mmap/munmap calls. Called once
// at engine start; later calls do nothing.
void KeepFreedHeapMemory();

} // namespace Utils
