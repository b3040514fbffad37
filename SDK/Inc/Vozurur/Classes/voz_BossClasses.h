#pragma once
// The descriptors of the seven bosses, "Vozurur.Boss1" to "Vozurur.Boss7"
// under "Vozurur.Entity".
#include "Vozurur/Bosses/voz_Boss1.h"
#include "Vozurur/Bosses/voz_Boss2.h"
#include "Vozurur/Bosses/voz_Boss3.h"
#include "Vozurur/Bosses/voz_Boss4.h"
#include "Vozurur/Bosses/voz_Boss5.h"
#include "Vozurur/Bosses/voz_Boss6.h"
#include "Vozurur/Bosses/voz_Boss7.h"
#include "Vozurur/Classes/voz_GameClass.h"
