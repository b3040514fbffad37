#include "LibAux/Audio/oal_ALStreamNanager.h"

namespace OAL {

ALStreamNanager* ALStreamNanager::getInstance()
{
    static ALStreamNanager manager;
    return &manager;
}

void ALStreamNanager::Update()
{
    Utils::ScopedLock lock(m_Lock);
}

} // namespace OAL
