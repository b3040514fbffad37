#include "Engine/Scene/core_CutScene.h"

#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_SceneContentClasses.h"

namespace Core {

CutScene::CutScene()
{
    setClass(GetEngineClass<CutScene>());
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
