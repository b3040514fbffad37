#include "Vozurur/Stage/voz_Item.h"

namespace Vozurur {

Item* Item::Create()
{
    return new Item();
}

Item::Item()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur
