#pragma once
// Game-object files ("obj", magic "GOBF"): one stored game object, its tree of
// nodes and the entities, components and cutscene attached to them. The loader
// reads the file once into records and binds; every createInstance builds a new
// tree from them.
//
// Versions 0x10001 to 0x10005 name objects and parents by name (see
// NameToObjId) and store the class as a "ClassID" value (0x10001: an old class
// number "ObjectID"); version 0x20001 uses the object-file chunks ("CONT",
// "BIND"). "INFO" carries a kind and 8 info bytes, "FILS" content files that
// the loader keeps preloaded while it lives.
#include <vector>

#include "Component/cu_ObjectLoader.h"

namespace Core {

struct NameToObjId;

class GameObjLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x46424F47; // "GOBF"
    enum Version : u32
    {
        VERSION_10001 = 0x10001,
        VERSION_10002 = 0x10002,
        VERSION_10003 = 0x10003,
        VERSION_10004 = 0x10004,
        VERSION_10005 = 0x10005,
        VERSION_20001 = 0x20001
    };

    // What getInfo points at: the "INFO" kind and its 8 info bytes (all 0 without one).
    struct FileInfo
    {
        u32 m_nKind = 0;            // 2 or 3: user-interface controls are laid out after creation
        u32 m_anInfoBytes[2] = {0, 0}; // not interpreted here; object templates copy them
    };

    GameObjLoader();

    const void* getInfo() const override { return &m_Info; }
    // A wrong magic is logged and refused; an unlisted version reads nothing, quietly.
    bool read(Vfs::DataStream& stream) override;
    // A new tree (the caller owns the root's reference); null without an object
    // of id 0, and null, logged, when the file is being instantiated already on
    // this thread (a "FileName" that leads back to its own file).
    CU::Component* createInstance() override;
    void setRootObject(CU::Component::CreateData* record) override;
    // Files bound nodes in the root's named-node map. Takes (skips) only a bind
    // of the root itself, whose reference belongs to the caller.
    bool bindSpecial(CU::Component::CreateData* record) override;

    const FileInfo& getFileInfo() const { return m_Info; }
    const std::vector<Utils::String>& getPreloadedFiles() const { return m_PreloadedFiles; }
    CU::Component* getRootObject() const { return m_pRootObject; }

    // Turns the records of the older versions into current ones before anything
    // is created. markTextureAreas and gatherSoundCommands select the
    // conversions of the oldest versions.
    static void ConvertLegacyObjects(GameObjLoader& loader, bool bMarkTextureAreas, bool bGatherSoundCommands,
                                     NameToObjId& names);

protected:
    // Gives back the preloaded files.
    ~GameObjLoader() override;

private:
    bool readChunk(u32 nVersion, u32 nTag, Vfs::DataStream& stream, NameToObjId* names);
    bool readLegacyObjects(u32 nVersion, Vfs::DataStream& stream, NameToObjId& names);
    bool readInfo(Vfs::DataStream& stream);
    bool readFiles(Vfs::DataStream& stream);
    // Created objects that no bind attached would be lost: they are released.
    void releaseUnbound();

    FileInfo m_Info;
    CU::Component* m_pRootObject = nullptr;         // of the last createInstance; not owned
    std::vector<Utils::String> m_PreloadedFiles;    // "FILS", one cache reference each
    std::vector<CU::Component*> m_PlayParticleCommands; // of the last createInstance; not owned
};

} // namespace Core
