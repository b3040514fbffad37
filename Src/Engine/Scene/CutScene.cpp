#include "Engine/Scene/core_CutScene.h"

#include "Engine/Scene/core_Animation.h"
#include "Scene/SceneContentClassTable.h"

namespace Core {

CutScene::CutScene()
{
    setClass(GetSceneContentClass(CONTENT_CLASS_CUTSCENE));
}

CutScene* CutScene::create()
{
    return new CutScene();
}

void CutScene::onChildAdded(CU::Component* child)
{
    if (Animation* sequence = dynamic_cast<Animation*>(child))
        registerAnimation(sequence);
}

void CutScene::onChildRemoved(CU::Component* child)
{
    if (Animation* sequence = dynamic_cast<Animation*>(child))
        unregisterAnimation(sequence);
}

} // namespace Core
