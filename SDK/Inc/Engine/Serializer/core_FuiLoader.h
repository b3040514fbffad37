#pragma once
// Window files ("wnd", magic "FUIF"). Version 0x20001 stores the objects by
// id with their class names ("CONT") and the links between them ("BIND");
// object 0 is the window. The loader reads the file once into records and
// links; every createInstance builds a new window from them: objects by class
// name, links applied, layers added by ascending "Index", particle systems
// that play commands drive stopped, every sequence's commands sorted by frame
// (an empty cutscene for a window without one), and every control's screen
// rectangle and clock refreshed.
//
// Versions 0x10001 to 0x10008 are older formats: classes by number, objects
// tied by name or by their place in the file. Their readers fill the same
// records and links, each record with a u32 "ClassID" and no class name, and
// ConvertLegacyObjects then turns them into current ones. Other versions are
// ignored without a message.
#include <vector>

#include "Component/cu_ObjectLoader.h"

namespace Core {

class FuiWindowLayer;
class Node;
struct NameToObjId;

class FuiLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x46495546; // "FUIF"
    static constexpr u32 VERSION_20001 = 0x20001;
    static constexpr u32 FIRST_LEGACY_VERSION = 0x10001;
    static constexpr u32 LAST_LEGACY_VERSION = 0x10008;

    struct LayerEntry
    {
        u32 m_nIndex;              // the stored "Index"; NO_OBJECT when missing
        FuiWindowLayer* m_pLayer;  // not owned
    };

    FuiLoader();

    // A wrong magic is logged and refused; versions other than 0x20001 and the
    // legacy ones read nothing. False when a chunk was damaged (what was read stays).
    bool read(Vfs::DataStream& stream) override;
    // A new window (the caller owns it), or null: logged when a file of a read
    // version has no window as object 0 or is being instantiated already on
    // this thread; silent for versions the loader does not read.
    CU::Component* createInstance() override;
    void setRootObject(CU::Component::CreateData* record) override;
    // Takes the layers (added to the window in index order later) and the
    // root's own link; files tracks' targets, scroll views and particle commands.
    bool bindSpecial(CU::Component::CreateData* record) override;

    // Screen rectangles and clocks of every control below the node (not
    // windows or layers), node first, children in name order.
    static void refreshControls(Node* node);

    // Rewrites the records of a legacy file in place before anything is
    // created: class names from "ClassID", old image, progress-bar and label
    // controls wrapped in nodes that keep their ids, buttons, text effects,
    // materials and commands to their current classes, track targets resolved
    // through the reader's names. bCutScenes also gathers each sequence's sound
    // commands into one track without a target. New records take the names'
    // next ids. A record lacking a value its conversion needs stays as it was,
    // logged, and yields no object.
    static void ConvertLegacyObjects(FuiLoader& loader, bool bCutScenes, NameToObjId& names);

    CU::Component* getRootObject() const { return m_pRootObject; }

protected:
    ~FuiLoader() override;

private:
    bool readChunk(u32 nTag, Vfs::DataStream& stream);
    bool readObjects(Vfs::DataStream& stream);

    // The legacy readers; each ends with ConvertLegacyObjects. False when the
    // file was damaged (what came before is kept and converted).
    bool readLegacyVersion(u32 nVersion, Vfs::DataStream& stream);
    bool readVersion10001(Vfs::DataStream& stream);
    bool readVersion10002(Vfs::DataStream& stream);
    bool readVersion10003(Vfs::DataStream& stream);
    bool readVersion10004(Vfs::DataStream& stream);
    bool readVersion10005(Vfs::DataStream& stream);
    bool readVersion10006(Vfs::DataStream& stream);
    bool readVersion10007(Vfs::DataStream& stream);
    bool readVersion10008(Vfs::DataStream& stream);
    void addLayers();
    void stopDrivenParticles();
    void prepareCutScene();
    void loadScrollContents();
    // Objects no link attached would be lost: they are released.
    void releaseUnbound();

    CU::Component* m_pRootObject = nullptr;       // of the last createInstance; not owned
    bool m_bVersionRead = false;                  // a window file of a version read here
    std::vector<CU::Component*> m_ParticleCommands; // not owned
    std::vector<CU::Component*> m_ScrollViews;      // not owned
    std::vector<LayerEntry> m_LayerEntries;
};

} // namespace Core
