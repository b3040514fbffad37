// LINK: Component
// A value set read from arbitrary bytes and applied to an object with a property
// of every value type; the bytes after it bind eight objects into a tree.
#include "FuzzSupport.h"
#include <cstring>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_Object.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace {


class Target : public CU::Object
{
public:
    Target() { setClass("Fuzz.Target"); }
#define FUZZ_FIELD(code, type, suffix) type m_##suffix = type();
    CU_VALUE_TYPES(FUZZ_FIELD)
#undef FUZZ_FIELD
    float m_fAngle = 0.0f;
    bool setDynamicValue(const CU::IValue* value) override { return value->getName().size() == 1; }
};

class FClass_Target : public CU::FCObject
{
public:
    FClass_Target()
    {
        setName("Fuzz.Target");
#define FUZZ_BIND(code, type, suffix) bind(#suffix, &Target::m_##suffix);
        CU_VALUE_TYPES(FUZZ_BIND)
#undef FUZZ_BIND
        bind("Angle", CU::Degrees(&Target::m_fAngle));
    }
    void createInstance(CU::Component::CreateData* record) override { storeInstance(record, new Target()); }
};

class FuzzLoader : public CU::IObjectLoader
{
public:
    FuzzLoader() : CU::IObjectLoader("fuzz") {}
    bool read(Vfs::DataStream& stream) override
    {
        CU::IValueSet* values = new CU::IValueSet();
        const bool complete = values->read(stream);
        addRecord(0, "Fuzz.Target", values);
        for (u32 id = 1; id < 8; ++id)
            addRecord(id, id % 3 ? "Fuzz.Target" : "CU.Unknown", id == 1 && complete ? values->clone() : nullptr);
        u8 bind[3];
        while (stream.Read(bind, 3) == 3)
            appendBind(bind[0] % 9, bind[1] % 9, bind[2] % 3);
        return complete;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::InstallAssertHandler();
    static bool s_bRegistered = CU::ComponentService::getInstance()->Register<FClass_Target>("CU.Object") != nullptr;
    if (!s_bRegistered || size == 0)
        return 0;

    Vfs::DataStream* stream = FuzzSupport::MakeStream("fuzz", data, size);
    FuzzLoader* loader = new FuzzLoader();
    loader->read(*stream);
    delete stream;

    CU::IValueSet* values = loader->findRecord(0)->m_pValues;
    CU::IValueSet* clone = values->clone();
    if (clone->size() > 0)
        clone->remove(clone->at(0)->getName());
    delete clone;

    loader->createObjects();
    std::vector<CU::Component*> tops;
    for (const CU::IObjectLoader::RecordMap::value_type& entry : loader->getRecords()) {
        CU::Component* object = entry.second->m_pObject;
        if (object && !object->getOwner() && !object->getParent())
            tops.push_back(object);
    }
    for (CU::Component* top : tops) {
        top->initialize();
        top->Release(); // frees what hangs below it
    }
    loader->Release();
    return 0;
}
