#include "Vozurur/Windows/wd_customs_game.h"

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Runtime/core_Global.h"
#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Services/voz_LevelTable.h"

namespace {

const i32 LAST_CHAPTER = 6;

}

void wd_customs_game::finishBossStage()
{
    const Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
    if (levels->m_nChapter == LAST_CHAPTER && levels->m_nStage == Vozurur::LevelTable::BOSS_STAGE) {
        Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
        if (Core::CScene* const scene = director ? director->GetCurrentScene() : nullptr)
            scene->SwitchWindow(Utils::String("end"));
        return;
    }
    Core::CScene* const scene = Core::CScene::Create();
    if (!Core::Director::getInstance()->SwitchScene(scene, Utils::String("customs"), nullptr)) {
        Utils::LogError("wd_customs_game: no scene \"customs\" to return to after the boss.");
        scene->Release();
    }
}
