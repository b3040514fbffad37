#include "LibAux/Audio/oal_ALStreamNanager.h"

#include <algorithm>

#include "LibAux/Audio/oal_ALAudioSource.h"

namespace OAL {

namespace {

// Room for the streams a game plays at once, so joining does not allocate.
const size_t EXPECTED_STREAMS = 16;

} // namespace

ALStreamNanager* ALStreamNanager::getInstance()
{
    static ALStreamNanager manager;
    return &manager;
}

ALStreamNanager::ALStreamNanager()
{
    m_Streams.reserve(EXPECTED_STREAMS);
}

void ALStreamNanager::AddStream(ALAudioSource* source)
{
    if (source && std::find(m_Streams.begin(), m_Streams.end(), source) == m_Streams.end())
        m_Streams.push_back(source);
}

void ALStreamNanager::RemoveStream(ALAudioSource* source)
{
    const auto found = std::find(m_Streams.begin(), m_Streams.end(), source);
    if (found != m_Streams.end())
        m_Streams.erase(found);
}

void ALStreamNanager::Update()
{
    Utils::ScopedLock lock(m_Lock);
    for (size_t i = 0; i < m_Streams.size();) {
        if (m_Streams[i]->UpdateStream())
            ++i;
        else
            m_Streams.erase(m_Streams.begin() + std::ptrdiff_t(i));
    }
}

} // namespace OAL
