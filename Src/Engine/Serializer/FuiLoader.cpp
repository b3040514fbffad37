#include "Engine/Serializer/core_FuiLoader.h"

#include <algorithm>
#include <cstring>

#include "Component/cu_ValueSet.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_IParticleSystem2D.h"
#include "Engine/Serializer/core_ObjectFileChunks.h"
#include "Engine/UI/core_FuiScrollView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/UI/core_WindowClasses.h"
#include "Serializer/LoadGuard.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const FUI_FORMAT_NAME = "FuiWindow";
const char* const SCROLL_VIEW_CLASS = "Core.FuiScrollView";
const char* const PARTICLE_SYSTEM_CLASS = "Core.ParticleSystem2D";

// Smallest stored object: id, a one-byte class name's count and byte, an empty set's count.
constexpr u32 FUI_MIN_OBJECT_BYTES = 13;

// A class name: an i32 byte count with the NUL, then the bytes. A count of 0
// or less, or one running past the data, damages the chunk.
bool ReadClassName(Vfs::DataStream& stream, Utils::String& out)
{
    i32 nCount = 0;
    if (stream.GetRemaining() < sizeof(nCount))
        return false;
    std::memcpy(&nCount, stream.GetData() + stream.GetPosition(), sizeof(nCount));
    if (nCount <= 0 || u64(nCount) > stream.GetRemaining() - sizeof(nCount))
        return false;
    return ReadStoredString(stream, out);
}

bool IsControlToRefresh(const Node* node)
{
    const u16 nKind = node->getKind();
    return node->isControl() && nKind != FuiControl::KIND_WINDOW && nKind != FuiControl::KIND_WINDOW_LAYER;
}

} // namespace

FuiLoader::FuiLoader() : CU::IObjectLoader("fuisystem")
{
}

FuiLoader::~FuiLoader() = default;

// ---- reading ------------------------------------------------------------------------------

bool FuiLoader::read(Vfs::DataStream& stream)
{
    // Both words are read before either is checked.
    const bool bHeader = stream.GetRemaining() >= 8;
    const u32 nMagic = bHeader ? stream.ReadUInt() : 0;
    const u32 nVersion = bHeader ? stream.ReadUInt() : 0;
    if (nMagic != MAGIC) {
        Utils::LogError("Loading FuiWindow file [%s] failed, not a valid FuiWindow file.", stream.GetName().c_str());
        return false;
    }
    // Any other version is quietly nothing, also when instantiated.
    m_bVersionRead = nVersion == VERSION_20001 || (nVersion >= FIRST_LEGACY_VERSION && nVersion <= LAST_LEGACY_VERSION);
    if (nVersion >= FIRST_LEGACY_VERSION && nVersion <= LAST_LEGACY_VERSION)
        return readLegacyVersion(nVersion, stream);
    if (nVersion != VERSION_20001)
        return false;
    const ChunkFilter known = [](u32 nTag) { return nTag == CHUNK_CONT || nTag == CHUNK_BIND; };
    return ReadChunks(stream, FUI_FORMAT_NAME, known, [this](u32 nTag, Vfs::DataStream& s) { return readChunk(nTag, s); });
}

bool FuiLoader::readChunk(u32 nTag, Vfs::DataStream& stream)
{
    return nTag == CHUNK_CONT ? readObjects(stream) : ReadBindChunk(stream, *this);
}

bool FuiLoader::readObjects(Vfs::DataStream& stream)
{
    u32 nCount = 0;
    if (!ReadCount(stream, nCount) || !IsCountPlausible(stream, nCount, FUI_MIN_OBJECT_BYTES, "object"))
        return false;
    for (u32 i = 0; i < nCount; ++i) {
        u32 nId = 0;
        Utils::String className;
        if (!ReadCount(stream, nId) || !ReadClassName(stream, className))
            return false;
        CU::IValueSet* const values = new CU::IValueSet();
        if (!values->read(stream)) {
            delete values;
            return false;
        }
        addRecord(nId, className, values); // a repeated id keeps its first record
    }
    return !stream.HasOverrun();
}

// ---- instantiating -------------------------------------------------------------------------

CU::Component* FuiLoader::createInstance()
{
    const ScopedLoadGuard instantiating(LOAD_INSTANTIATING, getFileName());
    if (!instantiating.entered()) {
        Utils::LogError("FuiWindow file [%s] leads back to itself while it is instantiated; nothing made.",
                        getFileName().c_str());
        return nullptr;
    }
    EnsureEngineClasses(); // records name their classes by id
    m_ParticleCommands.clear();
    m_ScrollViews.clear();
    m_LayerEntries.clear();
    m_pRootObject = nullptr;
    createObjects();

    FuiWindow* const window = dynamic_cast<FuiWindow*>(m_pRootObject);
    if (!window) {
        // A file of a version this loader does not read, or no window file at
        // all (said when read), holds no records: nothing more to say.
        if (m_bVersionRead)
            Utils::LogError("FuiWindow file [%s] has no window as object 0; nothing made.", getFileName().c_str());
        m_pRootObject = nullptr;
        releaseUnbound();
        return nullptr;
    }
    addLayers();
    stopDrivenParticles();
    prepareCutScene();
    loadScrollContents();
    releaseUnbound();
    refreshControls(window);
    return window;
}

void FuiLoader::setRootObject(CU::Component::CreateData* record)
{
    m_pRootObject = record ? record->m_pObject : nullptr;
}

bool FuiLoader::bindSpecial(CU::Component::CreateData* record)
{
    if (!record || !record->m_pClass || !record->m_pObject)
        return false;
    if (record->m_nObjectId == 0) {
        // The window's creation reference goes to the caller of createInstance.
        Utils::LogError("FuiWindow file [%s] binds its window under another object; link skipped.",
                        getFileName().c_str());
        return true;
    }
    const CU::FClass* const descriptor = record->m_pClass;
    if (descriptor == GetEngineClass<FuiWindowLayer>()) {
        FuiWindowLayer* const layer = static_cast<FuiWindowLayer*>(record->m_pObject);
        const bool bFiled = std::any_of(m_LayerEntries.begin(), m_LayerEntries.end(),
                                        [layer](const LayerEntry& entry) { return entry.m_pLayer == layer; });
        if (!bFiled) {
            const u32 nIndex = record->m_pValues ? record->m_pValues->get<u32>("Index", NO_OBJECT) : NO_OBJECT;
            m_LayerEntries.push_back(LayerEntry{nIndex, layer});
        }
        return true;
    }
    if (descriptor == GetEngineClass<CutSceneTrack>()) {
        CutSceneTrack* const track = static_cast<CutSceneTrack*>(record->m_pObject);
        const u32 nTargetId = record->m_pValues ? record->m_pValues->get<u32>("TargetId", NO_OBJECT) : NO_OBJECT;
        const CU::Component::CreateData* const target = nTargetId != NO_OBJECT ? findRecord(nTargetId) : nullptr;
        if (target) {
            if (Node* const node = dynamic_cast<Node*>(target->m_pObject))
                track->setTarget(node);
            else
                Utils::LogError("FuiWindow file [%s]: cutscene track [%u] targets object [%u], which is no node; no target.",
                                getFileName().c_str(), record->m_nObjectId, nTargetId);
        }
        return false;
    }
    if (descriptor->isClass(Utils::String(SCROLL_VIEW_CLASS))) {
        if (std::find(m_ScrollViews.begin(), m_ScrollViews.end(), record->m_pObject) == m_ScrollViews.end())
            m_ScrollViews.push_back(record->m_pObject);
        return false;
    }
    if (descriptor == GetEngineClass<CsCmd_Play2DPar>())
        m_ParticleCommands.push_back(record->m_pObject);
    return false;
}

void FuiLoader::addLayers()
{
    FuiWindow* const window = static_cast<FuiWindow*>(m_pRootObject);
    std::stable_sort(m_LayerEntries.begin(), m_LayerEntries.end(),
                     [](const LayerEntry& a, const LayerEntry& b) { return a.m_nIndex < b.m_nIndex; });
    for (const LayerEntry& entry : m_LayerEntries)
        window->AddLayer(entry.m_pLayer, FuiWindowLayer::NO_INDEX);
}

void FuiLoader::stopDrivenParticles()
{
    // Stopped once each, however many commands start it: a reset of the
    // track then leaves it stopped until its command runs.
    std::vector<Node*> targets;
    for (CU::Component* const object : m_ParticleCommands) {
        const CutSceneTrack* const track = static_cast<CsCommandArgs*>(object)->getTrack();
        Node* const target = track ? track->getTarget() : nullptr;
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    }
    for (Node* const target : targets) {
        Entity* const attached = target->getAttachedObject();
        if (!attached || !attached->isClass(Utils::String(PARTICLE_SYSTEM_CLASS)))
            continue;
        if (IParticleSystem2D* const particles = dynamic_cast<IParticleSystem2D*>(attached))
            particles->stop();
    }
}

void FuiLoader::prepareCutScene()
{
    FuiWindow* const window = static_cast<FuiWindow*>(m_pRootObject);
    CutScene* const cutScene = window->GetCutScene();
    if (!cutScene) {
        window->SetCutScene(CutScene::create());
        return;
    }
    std::vector<Utils::String> names;
    cutScene->getAnimationNames(names);
    for (const Utils::String& name : names)
        if (CutSceneSequence* const sequence = dynamic_cast<CutSceneSequence*>(cutScene->getAnimation(name)))
            sequence->SortCommands();
}

void FuiLoader::loadScrollContents()
{
    // After the whole window exists; a copy, as loading a content file may
    // run this loader's work again for another window.
    const std::vector<CU::Component*> views = m_ScrollViews;
    for (CU::Component* const object : views)
        if (FuiScrollView* const view = dynamic_cast<FuiScrollView*>(object))
            view->LoadContent();
}

void FuiLoader::releaseUnbound()
{
    // Found first and released after: releasing one frees what hangs below it.
    std::vector<CU::Component*> unbound;
    for (const RecordMap::value_type& entry : getRecords()) {
        CU::Component* const object = entry.second->m_pObject;
        if (!object || object == m_pRootObject || object->getParent() || object->getOwner())
            continue;
        if (entry.first != 0)
            Utils::LogError("FuiWindow file [%s]: object [%u] of class [%s] is bound to nothing; released.",
                            getFileName().c_str(), entry.first, entry.second->m_ClassName.c_str());
        unbound.push_back(object);
    }
    for (CU::Component* const object : unbound)
        object->Release();
}

void FuiLoader::refreshControls(Node* node)
{
    FuiControl* const control = IsControlToRefresh(node) ? dynamic_cast<FuiControl*>(node) : nullptr;
    if (control) {
        control->UpdateScreenRect();
        control->Tick(0.0f);
    }
    for (Node* const child : node->getChildNodes())
        refreshControls(child);
}

} // namespace Core
