#pragma once
// Files being read or instantiated on this thread. A file that reaches itself
// again (a game object's "FileName", a model's dummy naming its own model,
// a window reached again through what it builds)
// finds its name taken and stops there instead of recursing without end.
#include <set>

#include "Tier0/Utils/util_String.h"

namespace Core {

enum LoadStage
{
    LOAD_READING = 0,
    LOAD_INSTANTIATING = 1
};

// Enters the file for the scope; entered() is false when the file was in that
// stage already on this thread (and the scope leaves the entry alone).
class ScopedLoadGuard
{
public:
    ScopedLoadGuard(LoadStage stage, const Utils::String& fileName);
    ~ScopedLoadGuard();
    ScopedLoadGuard(const ScopedLoadGuard&) = delete;
    ScopedLoadGuard& operator=(const ScopedLoadGuard&) = delete;

    bool entered() const { return m_bEntered; }
    // Whether the file is in that stage on this thread.
    static bool IsActive(LoadStage stage, const Utils::String& fileName);

private:
    std::set<Utils::String>& m_Set;
    Utils::String m_Name;
    bool m_bEntered;
};

} // namespace Core
