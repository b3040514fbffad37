#pragma once
// 3D particle files ("ptl3", magic "PA3F"): a tree of nodes carrying particle
// systems with their emitters, affectors and renderers. Version 0x30001 uses
// the object-file chunks ("CONT", "BIND"); 0x20001 and 0x20002 name objects by
// name and store the class as a u32 "ObjectID" (an old class number) or
// "ClassID" value. Every createInstance builds a new tree from the records and
// hands it out inside a ParSysWrapper, with the named particle parts filed in
// it so the whole effect starts and stops as one.
#include <vector>

#include "Component/cu_ObjectLoader.h"

namespace Core {

struct NameToObjId;
class ParSysWrapper;

class ParSys3dLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x46334150; // "PA3F"
    enum Version : u32
    {
        VERSION_20001 = 0x20001,
        VERSION_20002 = 0x20002,
        VERSION_30001 = 0x30001
    };

    ParSys3dLoader();

    // A wrong magic is logged and refused; an unlisted version reads nothing, quietly.
    bool read(Vfs::DataStream& stream) override;
    // A new wrapper over the file's root node (one reference for the caller);
    // null when there is no object of id 0 or it is no node.
    CU::Component* createInstance() override;
    // Called between creating the objects and binding them.
    void setRootObject(CU::Component::CreateData* record) override;
    // Notes named particle systems, emitters, affectors and renderers for the
    // wrapper; takes (skips) only a bind of the root itself.
    bool bindSpecial(CU::Component::CreateData* record) override;

    // The wrapper of the latest instance; not owned.
    ParSysWrapper* getWrapper() const { return m_pWrapper; }

protected:
    ~ParSys3dLoader() override = default;

private:
    void addNamedObject(u32 nVersion, u32 nId, u32 nParentId, CU::IValueSet* values);
    // A node holds one entity: a node with several particle systems gets one
    // new child node for each.
    void splitCrowdedNodes(NameToObjId& names);
    void fileNamedObjects();
    // Releases the creation reference of objects no bind took.
    void releaseUnbound();

    ParSysWrapper* m_pWrapper = nullptr; // not owned
    // Only while createInstance runs: the named parts' records, in bind order.
    std::vector<CU::Component::CreateData*> m_ToFile;
};

} // namespace Core
