#include "Engine/Scene/core_ObjTemplate.h"

#include <cstring>

#include "Component/cu_ComponentService.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// Offsets of the two words a template keeps in the object-file loader's
// information record (which holds at least three words).
const size_t INFO_WORD_OFFSET = 4;
const size_t HEIGHT_OFFSET = 8;

// The stored value the content of a part goes to, by the part's class.
struct ContentKey
{
    const char* className;
    const char* valueName;
};

const ContentKey NODE_COMPONENT_KEYS[] = {
    {"Core.Sprite", "FileName"},
    {"Core.Skeleton2D", "FileName"},
    {"Core.SpriteSheet", "FileName"},
    {"Core.TextLabel", "Label"},
};

const ContentKey CONTROL_KEYS[] = {
    {"Core.FuiView", "FrameName"},
    {"Core.FuiSpriteButton", "ImageFile"},
    {"Core.FuiTextField", "Content"},
};

template <size_t N> const char* findValueName(const ContentKey (&keys)[N], const Utils::String& className)
{
    for (const ContentKey& key : keys)
        if (className == key.className)
            return key.valueName;
    return nullptr;
}

u32 readInfoWord(const void* info, size_t nOffset)
{
    u32 nWord = 0;
    if (info)
        std::memcpy(&nWord, static_cast<const u8*>(info) + nOffset, sizeof(nWord));
    return nWord;
}

// Sets a text value of the record's stored set, replacing a value of another type.
void setStoredText(CU::Component::CreateData& record, const Utils::String& name, const Utils::String& text)
{
    if (!record.m_pValues)
        record.m_pValues = new CU::IValueSet();
    if (CU::IValue* value = record.m_pValues->findValue(name)) {
        if (Utils::String* stored = value->as<Utils::String>()) {
            *stored = text;
            return;
        }
        record.m_pValues->remove(name);
    }
    record.m_pValues->add(name, text);
}

bool isTemplatePart(const CU::Component::CreateData& record)
{
    const CU::FClass* descriptor = CU::ComponentService::getInstance()->FindClass(record.m_ClassName);
    return descriptor && descriptor->isKindOf(GetEngineClassId<Node>()) &&
           !descriptor->isClass("Core.GameObject");
}

} // namespace

ObjTemplate::~ObjTemplate()
{
    unload();
}

void ObjTemplate::unload()
{
    Utils::SafeRelease(m_pLoader);
    m_Keys.clear();
    m_nInfoWord = 0;
    m_nHeight = 0;
}

bool ObjTemplate::load(const Utils::String& fileName)
{
    unload();
    if (fileName.Extension('.') != "obj")
        return false;
    m_pLoader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!m_pLoader)
        return false;
    const void* const info = m_pLoader->getInfo();
    m_nInfoWord = readInfoWord(info, INFO_WORD_OFFSET);
    m_nHeight = readInfoWord(info, HEIGHT_OFFSET);
    for (const CU::IObjectLoader::RecordMap::value_type& entry : m_pLoader->getRecords()) {
        CU::Component::CreateData* const record = entry.second;
        const Utils::String* name = record->m_pValues ? record->m_pValues->find<Utils::String>("Name") : nullptr;
        if (name && isTemplatePart(*record))
            m_Keys.insert(std::make_pair(*name, record));
    }
    return true;
}

void ObjTemplate::setValue(const Utils::String& key, const Utils::String& text)
{
    if (!m_pLoader)
        return;
    const std::map<Utils::String, CU::Component::CreateData*>::const_iterator it = m_Keys.find(key);
    if (it == m_Keys.end()) {
        Utils::Log("ObjTemplate::setValue : Key [%s] not found", key.c_str());
        return;
    }
    CU::Component::CreateData& part = *it->second;
    if (part.m_ClassName != "Core.Node") {
        if (const char* valueName = findValueName(CONTROL_KEYS, part.m_ClassName))
            setStoredText(part, valueName, text);
        return;
    }
    std::vector<CU::Component::CreateData*> components;
    m_pLoader->getComponentRecords(part.m_nObjectId, components);
    for (CU::Component::CreateData* component : components) {
        if (const char* valueName = findValueName(NODE_COMPONENT_KEYS, component->m_ClassName)) {
            setStoredText(*component, valueName, text);
            return;
        }
    }
}

CU::Component* ObjTemplate::createInstance()
{
    return m_pLoader ? m_pLoader->createInstance() : nullptr;
}

bool ObjTemplate::fillListItem(ListItem& item)
{
    if (!m_pLoader)
        return false;
    item.m_pObject = createInstance();
    item.m_fHeight = float(m_nHeight);
    item.m_Colour = Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f);
    item.m_nFlags = 0;
    return true;
}

} // namespace Core
