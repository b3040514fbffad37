#pragma once
// 3D level files ("bmap", magic "BMAP"): a stored SceneManager with its nodes,
// models, particle systems, colliders and light. Versions 0x10001 and 0x10002
// name objects by name and are converted after reading (0x10001 stores old
// class numbers); 0x20001 uses the object-file chunks.
#include "Component/cu_ObjectLoader.h"

namespace Core {

struct NameToObjId;

class Level3DLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x50414D42; // "BMAP"
    enum Version : u32
    {
        VERSION_10001 = 0x10001,
        VERSION_10002 = 0x10002,
        VERSION_20001 = 0x20001
    };

    Level3DLoader();

    bool read(Vfs::DataStream& stream) override;
    // The scene (one reference for the caller) with its lights collected.
    CU::Component* createInstance() override;
    void setRootObject(CU::Component::CreateData* record) override;

    CU::Component* getRootObject() const { return m_pRootObject; }

    // Older 3D levels into current classes: level objects under nodes of their
    // own, colliders from "ShapeType", environments into a "(Light)" node.
    static void ConvertLegacyLevel3D(CU::IObjectLoader& loader, NameToObjId& names);

protected:
    ~Level3DLoader() override = default;

private:
    CU::Component* m_pRootObject = nullptr; // not owned
};

} // namespace Core
