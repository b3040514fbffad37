#include "Vozurur/Stage/voz_Arrow.h"

namespace Vozurur {

Arrow* Arrow::Create()
{
    return new Arrow();
}

Arrow::Arrow()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur
