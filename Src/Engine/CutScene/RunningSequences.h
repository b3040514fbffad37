#pragma once
// The process-wide list of the sequences running on cutscenes, in the order
// they were started. It holds no references: a sequence leaves it when its
// cutscene stops it, and at the latest when it is destroyed.
//
// The list keeps its shape while it is walked: a sequence removed during the
// walk leaves a null entry that the walk skips and the end of the walk sweeps.
#include <cstddef>
#include <vector>

namespace Core {

class CutSceneSequence;

class RunningSequences
{
public:
    static RunningSequences& Get();
    // False once the program-wide list has been destroyed at exit (sequences
    // still alive then have nothing to leave).
    static bool IsAlive();
    RunningSequences() = default;
    ~RunningSequences();
    RunningSequences(const RunningSequences&) = delete;
    RunningSequences& operator=(const RunningSequences&) = delete;

    void Add(CutSceneSequence* sequence);
    // Nothing when the sequence is not listed.
    void Remove(CutSceneSequence* sequence);
    // One frame of every listed sequence, then the finished ones are stopped on
    // their cutscenes (see Core::CutScene::UpdateRunningSequences).
    void Update(float fFrameTime);
    const std::vector<CutSceneSequence*>& List() const { return m_List; }

private:
    void Sweep();

    std::vector<CutSceneSequence*> m_List;     // null: removed during the walk
    std::vector<CutSceneSequence*> m_Finished; // reused every frame; null: removed since
    size_t m_nRemoved = 0;
    bool m_bWalking = false;
};

} // namespace Core
