#include "StartupRunnable.h"

#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Tier0/Utils/util_Debug.h"

namespace Program {

const char* const StartupRunnable::PROJECT_FILE = "vozurur.proj";

StartupRunnable::StartupRunnable()
{
    m_Name = "vozurur";
    m_SecondName = "vozurur";
}

void StartupRunnable::Start()
{
    Core::GameProjectFile* const project = Core::GameProjectFile::getInstance();
    if (project->Load(Utils::String(PROJECT_FILE)) != RESULT_OK || project->GetScenes().empty()) {
        Utils::LogError("The program has no scene to show.");
        return;
    }
    const Utils::String firstScene = project->GetScenes().begin()->first;
    Core::CScene* const scene = Core::CScene::Create();
    if (Core::Director::getInstance()->SwitchScene(scene, firstScene, nullptr) == 0)
        scene->Release();
}

void StartupRunnable::Exit()
{
    delete this;
}

} // namespace Program
