#pragma once
// The descriptors of the seven bosses, "Vozurur.Boss1" to "Vozurur.Boss7"
// under "Vozurur.Entity". A boss whose behaviour does not exist yet creates
// nothing by name.
#include "Vozurur/Bosses/voz_Boss1.h"
#include "Vozurur/Bosses/voz_Boss5.h"
#include "Vozurur/Bosses/voz_Boss6.h"
#include "Vozurur/Bosses/voz_Boss7.h"
#include "Vozurur/Classes/voz_GameClass.h"

namespace Vozurur {

class FClass_Boss2 : public NamedClass { public: FClass_Boss2() : NamedClass("Vozurur.Boss2") {} };
class FClass_Boss3 : public NamedClass { public: FClass_Boss3() : NamedClass("Vozurur.Boss3") {} };
class FClass_Boss4 : public NamedClass { public: FClass_Boss4() : NamedClass("Vozurur.Boss4") {} };

} // namespace Vozurur
