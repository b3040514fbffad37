#include "Vozurur/Stage/voz_Moving.h"

namespace Vozurur {

Moving* Moving::Create()
{
    return new Moving();
}

Moving::Moving()
{
    setClass(Utils::String(CLASS_NAME));
}

FClass_Moving::FClass_Moving()
{
    bind("Start",    &Moving::m_vStart);
    bind("End",      &Moving::m_vEnd);
    bind("Duration", &Moving::m_fDuration);
}

} // namespace Vozurur
