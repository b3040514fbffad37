#include "LibAux/Audio/oal_ALSourceManager.h"

#include <algorithm>

#include "Engine/Audio/ad_AudioSource.h"

namespace OAL {

ALSourceManager* ALSourceManager::getInstance()
{
    static ALSourceManager manager;
    return &manager;
}

void ALSourceManager::Add(Ad::AudioSource* source)
{
    if (source && std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end())
        m_Sources.push_back(source);
}

void ALSourceManager::Remove(Ad::AudioSource* source)
{
    const auto found = std::find(m_Sources.begin(), m_Sources.end(), source);
    if (found != m_Sources.end())
        m_Sources.erase(found);
}

void ALSourceManager::UpdateVolumes()
{
    for (Ad::AudioSource* source : m_Sources)
        source->SetVolume(source->GetVolume());
}

} // namespace OAL
