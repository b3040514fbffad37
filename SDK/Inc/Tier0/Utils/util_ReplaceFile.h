#pragma once
// Replacing a file so that a crash or a full disk never leaves it half written.
#include <cstddef>

#include "Tier0/Utils/util_String.h"

namespace Utils {

enum class ReplaceFileResult { OK, CANNOT_OPEN, CANNOT_WRITE };

// Writes the bytes to "<path>.tmp" with the permission bits of mode, flushes them
// to disk and renames that file over the path. On any failure the old file stays
// as it was and the temporary one is removed.
ReplaceFileResult ReplaceFile(const String& path, const void* data, size_t size, u32 mode);

} // namespace Utils
