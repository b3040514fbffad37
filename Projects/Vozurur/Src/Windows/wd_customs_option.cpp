#include "Vozurur/Windows/voz_wd_customs_option.h"

#include "Vozurur/Services/voz_SoundMgr.h"

namespace Vozurur {

Utils::String wd_customs_option::backWindow() const
{
    return Utils::String("pause");
}

Utils::String wd_customs_option::music() const
{
    return SoundMgr::getInstance()->m_strStageMusic;
}

} // namespace Vozurur
