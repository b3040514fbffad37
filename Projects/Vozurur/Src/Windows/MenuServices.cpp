#include "Vozurur/Windows/voz_MenuServices.h"

#include <vector>

#include "Engine/Audio/ad_AudioBGM.h"
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vozurur {

void SetMusicVolume(float fVolume)
{
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    Ad::AudioBGM* const music = root && root->pAudioDevice ? root->pAudioDevice->GetBGM() : nullptr;
    if (music)
        music->SetVolume(fVolume);
}

void PauseMapAnimations(Core::CScene* scene, bool bPause)
{
    const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
    const Core::TiledMapLayer* const layer = map ? map->getLayer(0) : nullptr;
    Core::Node* const root = layer ? layer->getRootNode() : nullptr;
    if (!root)
        return;
    std::vector<CU::Component*> animatables;
    root->collectByClass(animatables, Core::GetEngineClassId<Core::Animatable>(), true);
    for (CU::Component* const component : animatables) {
        Core::Animatable* const animatable = static_cast<Core::Animatable*>(component);
        if (bPause)
            animatable->pauseAnimations();
        else
            animatable->resumeAnimations();
    }
}

void ShowBanner(bool bShow)
{
    Aux::AdBannerLoader::getInstance()->SetVisible(bShow);
}

Core::CutSceneSequence* FindControlSequence(Core::FuiWindow* window, const char* control, const char* sequence,
                                            Core::GameObject** object)
{
    if (object)
        *object = nullptr;
    const char* const windowName = window ? window->getName().c_str() : "";
    Core::GameObject* const gameObject =
        window ? window->GetControlOf<Core::GameObject>(Utils::String(control)) : nullptr;
    if (!gameObject) {
        Utils::LogError("Window [%s]: no game object control [%s].", windowName, control);
        return nullptr;
    }
    if (object)
        *object = gameObject;
    const Core::CutScene* const cutScene = gameObject->getCutScene();
    Core::CutSceneSequence* const found =
        cutScene ? dynamic_cast<Core::CutSceneSequence*>(cutScene->getAnimation(Utils::String(sequence))) : nullptr;
    if (!found)
        Utils::LogError("Window [%s]: the control [%s] has no cut-scene sequence [%s].", windowName, control, sequence);
    return found;
}

bool SetFirstEventHandler(Core::CutSceneSequence* sequence, Utils::CFuncPtrWrapper* handler)
{
    const Core::CutSceneTrack* const events = sequence ? sequence->getEventTrack() : nullptr;
    if (!events || events->getCommands().empty()) {
        Utils::LogError("Cut-scene sequence [%s]: no event command to start the music with.",
                        sequence ? sequence->getName().c_str() : "");
        Utils::SafeRelease(handler);
        return false;
    }
    events->getCommands().front()->setEventHandler(handler);
    return true;
}

} // namespace Vozurur
