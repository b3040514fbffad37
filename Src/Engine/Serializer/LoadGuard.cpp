#include "Serializer/LoadGuard.h"

namespace Core {

namespace {

thread_local std::set<Utils::String> t_Reading;
thread_local std::set<Utils::String> t_Instantiating;

std::set<Utils::String>& StageSet(LoadStage stage)
{
    return stage == LOAD_READING ? t_Reading : t_Instantiating;
}

} // namespace

bool ScopedLoadGuard::IsActive(LoadStage stage, const Utils::String& fileName)
{
    return StageSet(stage).count(fileName) != 0;
}

ScopedLoadGuard::ScopedLoadGuard(LoadStage stage, const Utils::String& fileName)
    : m_Set(StageSet(stage)), m_Name(fileName)
{
    m_bEntered = m_Set.insert(m_Name).second;
}

ScopedLoadGuard::~ScopedLoadGuard()
{
    if (m_bEntered)
        m_Set.erase(m_Name);
}

} // namespace Core
