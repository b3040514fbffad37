#pragma once
// Checks on file names that come from callers before they are joined to a folder.
#include "Tier0/Utils/util_String.h"

namespace Utils {

// True for a name that stays inside the folder it is joined to: not empty, not
// ".", without "/", "\\", ".." or a NUL byte.
bool IsPlainFileName(const String& fileName);

} // namespace Utils
