#pragma once
// The descriptors of the seven bosses, "Vozurur.Boss1" to "Vozurur.Boss7"
// under "Vozurur.Entity". A boss whose behaviour does not exist yet creates
// nothing by name.
#include "Vozurur/Bosses/voz_Boss1.h"
#include "Vozurur/Bosses/voz_Boss2.h"
#include "Vozurur/Bosses/voz_Boss3.h"
#include "Vozurur/Bosses/voz_Boss4.h"
#include "Vozurur/Classes/voz_GameClass.h"

namespace Vozurur {

class FClass_Boss5 : public NamedClass { public: FClass_Boss5() : NamedClass("Vozurur.Boss5") {} };
class FClass_Boss6 : public NamedClass { public: FClass_Boss6() : NamedClass("Vozurur.Boss6") {} };
class FClass_Boss7 : public NamedClass { public: FClass_Boss7() : NamedClass("Vozurur.Boss7") {} };

} // namespace Vozurur
