#pragma once
// The cutscene tests' stage: a frame cycle in the engine's order (running
// sequences, then the animation manager, then the end-of-frame handlers),
// commands made by class name from stored values as files make them, event
// handlers that run a test function, an audio pool that records its loops and
// a 2D entity with a colour.
#include <functional>
#include <string>
#include <vector>

#include "Component/cu_ValueSet.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/Scene/core_Entity2D.h"
#include "TestSupport/StubAudioDevice.h"

namespace Core {
class CutScene;
class CutSceneSequence;
class CutSceneTrack;
class Node;
} // namespace Core
namespace Utils {
class CFuncPtrWrapper;
}

namespace CutSceneFixtures {

// One engine frame of dt seconds: cutscenes, tweens, end-of-frame handlers.
void Frame(float dt);

// A handler (one reference) that runs the function when invoked.
Utils::CFuncPtrWrapper* MakeHandler(std::function<void()> action);

// Stored values for a command, in the order given: Values().add("To", v)...
inline CU::IValueSet* Values()
{
    return new CU::IValueSet();
}
// The command created by its registered class name from the stored values
// (taken over), at the frame; null when the class cannot be created.
Core::CsCommandArgs* MakeCommand(const char* szClass, u32 nFrame, CU::IValueSet* values = nullptr);

// A sequence (one reference) with MaxFrame frames.
Core::CutSceneSequence* MakeSequence(u32 nMaxFrame, const char* szName = "play");
// A track of the type added to the sequence, with the target; returned unowned.
Core::CutSceneTrack* AddTrack(Core::CutSceneSequence* sequence, u32 nType, Core::Node* target = nullptr);
// The command added to the track; returned unowned.
Core::CsCommandArgs* AddCommand(Core::CutSceneTrack* track, Core::CsCommandArgs* command);

// Whether the sequence is in the running-sequence list.
bool IsListed(const Core::CutSceneSequence* sequence);

class RecordingPool : public Ad::AudioPool
{
public:
    u32 Preload(const Utils::String& fileName) override
    {
        m_Calls.push_back("preload " + std::string(fileName.c_str()));
        return 0;
    }
    void Clear() override {}
    u32 Play(const Utils::String& fileName, float, float) override
    {
        m_Calls.push_back("play " + std::string(fileName.c_str()));
        return 0;
    }
    u32 PlayLoop(const Utils::String& fileName, float, float) override
    {
        m_Calls.push_back("loop " + std::string(fileName.c_str()));
        return 0;
    }
    void StopLoop(const Utils::String& fileName) override
    {
        m_Calls.push_back("stop " + std::string(fileName.c_str()));
    }

    std::vector<std::string> m_Calls;
};

class RecordingAudio : public TestSupport::StubAudioDevice
{
public:
    Ad::AudioPool* GetPool() override { return &m_Pool; }
    RecordingPool m_Pool;
};

class Quad2D : public Core::Entity2D
{
public:
    Quad2D() : m_Box(-1, -1, -1, 1, 1, 1) {}
    const Math::AABB& getBoundingBox() override { return m_Box; }
    void setColor(const Math::ColourValue& colour) override { m_Colour = colour; }

private:
    Math::AABB m_Box;
};

} // namespace CutSceneFixtures
