#include "CutScene/RunningSequences.h"

#include <algorithm>

#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/Scene/core_Node.h"

namespace Core {

namespace {
bool g_bListAlive = true;
} // namespace

RunningSequences& RunningSequences::Get()
{
    static RunningSequences s_List;
    return s_List;
}

RunningSequences::~RunningSequences()
{
    g_bListAlive = false;
}

bool RunningSequences::IsAlive()
{
    return g_bListAlive;
}

void RunningSequences::Add(CutSceneSequence* sequence)
{
    if (!sequence)
        return;
    m_List.push_back(sequence);
    // No more can finish in a frame than run: the walk's list never grows.
    if (m_Finished.capacity() < m_List.capacity())
        m_Finished.reserve(m_List.capacity());
}

void RunningSequences::Remove(CutSceneSequence* sequence)
{
    std::replace(m_Finished.begin(), m_Finished.end(), sequence, static_cast<CutSceneSequence*>(nullptr));
    const std::vector<CutSceneSequence*>::iterator it = std::find(m_List.begin(), m_List.end(), sequence);
    if (it == m_List.end() || !sequence)
        return;
    if (m_bWalking) {
        *it = nullptr;
        ++m_nRemoved;
    } else {
        m_List.erase(it);
    }
}

void RunningSequences::Sweep()
{
    if (m_nRemoved == 0)
        return;
    m_List.erase(std::remove(m_List.begin(), m_List.end(), static_cast<CutSceneSequence*>(nullptr)), m_List.end());
    m_nRemoved = 0;
}

void RunningSequences::Update(float fFrameTime)
{
    if (m_List.empty())
        return;
    m_Finished.clear();
    m_bWalking = true;
    // The size is read at every step: a sequence started during the walk runs in this frame too.
    for (size_t i = 0; i < m_List.size(); ++i) {
        CutSceneSequence* const sequence = m_List[i];
        if (!sequence)
            continue;
        // A paused sequence that had finished before must not count as finishing now.
        const bool bWasPlaying = sequence->isPlaying();
        sequence->tick(fFrameTime);
        if (bWasPlaying && sequence->isFinished())
            m_Finished.push_back(sequence);
    }
    m_bWalking = false;
    Sweep();

    for (size_t i = 0; i < m_Finished.size(); ++i) {
        CutSceneSequence* const sequence = m_Finished[i];
        if (!sequence)
            continue;
        CutScene* const cutScene = dynamic_cast<CutScene*>(sequence->getTarget());
        if (!cutScene) {
            Remove(sequence);
            continue;
        }
        // Stopping hands back the running set's reference; the sequence may go with it.
        cutScene->stopAnimation(sequence);
        Node* const owner = cutScene->getGameObject();
        if (!cutScene->getReleaseOwner() || !owner)
            continue;
        const CutScene::OwnerEndHandler handler = cutScene->getOwnerEndHandler();
        if (!handler || !handler(*owner))
            DeferredRelease::getInstance()->Add(owner);
    }
    m_Finished.clear();
}

} // namespace Core
