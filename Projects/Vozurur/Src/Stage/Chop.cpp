#include "Vozurur/Stage/voz_Chop.h"

namespace Vozurur {

Chop* Chop::Create()
{
    return new Chop();
}

Chop::Chop()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur
