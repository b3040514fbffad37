#include "Vozurur/Stage/voz_Sign.h"

namespace Vozurur {

Sign* Sign::Create()
{
    return new Sign();
}

Sign::Sign()
{
    setClass(Utils::String(CLASS_NAME));
}

FClass_Sign::FClass_Sign()
{
    bind("Type", &Sign::m_nType).choices(&FClass_Sign::getTypeNames);
}

void FClass_Sign::getTypeNames(CU::Component*, std::vector<Utils::String>& names) const
{
    static const char* const NAMES[] = {"Sign0", "Sign1", "Sign2", "Sign3", "Sign4", "Sign5", "Sign6",
                                        "Sign7", "Sign8", "Sign9", "Npc1",  "Npc2",  "Npc3"};
    names.assign(std::begin(NAMES), std::end(NAMES));
}

} // namespace Vozurur
