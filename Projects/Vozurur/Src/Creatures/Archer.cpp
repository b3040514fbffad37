#include "Vozurur/Creatures/voz_Archer.h"

namespace Vozurur {

Archer* Archer::Create()
{
    return new Archer();
}

Archer::Archer()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur
