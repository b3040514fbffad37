// The last step of a loaded answer: the current scene and its visible windows
// are told.
#include "LibAux/AppInfo/aux_AppInfo.h"

namespace Aux {

void AppInfo::NotifyCurrentScene()
{
    // TODO(director): the scene director's current scene.
}

} // namespace Aux
