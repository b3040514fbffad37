#include "CutSceneFixtures.h"

#include <algorithm>

#include "Component/cu_ComponentService.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Tier0/Utils/util_Callback.h"

namespace CutSceneFixtures {

namespace {

class FunctionCallback : public Utils::CFunctionPtr
{
public:
    explicit FunctionCallback(std::function<void()> action) : m_Action(std::move(action)) {}
    u64 invoke(u64, u64, u64) override
    {
        m_Action();
        return 0;
    }

private:
    std::function<void()> m_Action;
};

} // namespace

void Frame(float dt)
{
    Core::Root::getInstance()->fFrameTime = dt;
    Core::CutScene::UpdateRunningSequences();
    Core::AnimationMgr::getInstance()->Update(dt);
    Core::HandlersMgr::getInstance()->Dispatch();
}

Utils::CFuncPtrWrapper* MakeHandler(std::function<void()> action)
{
    return new Utils::CFuncPtrWrapper(new FunctionCallback(std::move(action)));
}

Core::CsCommandArgs* MakeCommand(const char* szClass, u32 nFrame, CU::IValueSet* values)
{
    if (!values)
        values = Values();
    values->add("CmdFrame", nFrame);
    Core::RegisterEngineClasses();
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject(szClass, values);
    delete values;
    Core::CsCommandArgs* const command = dynamic_cast<Core::CsCommandArgs*>(object);
    if (!command && object)
        object->Release();
    return command;
}

Core::CutSceneSequence* MakeSequence(u32 nMaxFrame, const char* szName)
{
    Core::CutSceneSequence* const sequence = Core::CutSceneSequence::create();
    sequence->setMaxFrame(nMaxFrame);
    sequence->setName(szName);
    return sequence;
}

Core::CutSceneTrack* AddTrack(Core::CutSceneSequence* sequence, u32 nType, Core::Node* target)
{
    Core::CutSceneTrack* const track = Core::CutSceneTrack::create(nType);
    track->setTarget(target);
    sequence->addChild(track);
    return track;
}

Core::CsCommandArgs* AddCommand(Core::CutSceneTrack* track, Core::CsCommandArgs* command)
{
    track->addChild(command);
    return command;
}

bool IsListed(const Core::CutSceneSequence* sequence)
{
    const std::vector<Core::CutSceneSequence*>& list = Core::CutScene::GetRunningSequences();
    return std::find(list.begin(), list.end(), sequence) != list.end();
}

} // namespace CutSceneFixtures
