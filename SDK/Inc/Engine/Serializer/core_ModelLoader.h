#pragma once
// Model files ("mdl", magic "MDLF"): the geometry a model is built from, the
// material files of each mesh, skeleton animations cut from one animation-data
// file, animation notifies, dummies (attachment points that may carry another
// model or a 3D particle file) and billboards. Reading loads the shared
// geometry and animation data and preloads every material and dummy file, so
// building a model only connects cached resources; one loader builds any
// number of models.
//
// Version 0x100004 is a fixed layout; 0x200001 and 0x200002 are chunks
// ("GEOM", "MATS", "ANMS", "DUMM", "NOTI", "NOT2", "BBI1"). A list chunk that
// comes again replaces its list (what the old one held is given back); notify
// chunks append.
#include <vector>

#include "Component/cu_ObjectLoader.h"
#include "Engine/Geometry/core_Model.h"

namespace Core {

class AnimationData;
class Geometry;
struct SAnimNotifyData;

class ModelLoader : public CU::IObjectLoader
{
public:
    static constexpr u32 MAGIC = 0x464C444D; // "MDLF"
    enum Version : u32
    {
        VERSION_100004 = 0x100004,
        VERSION_200001 = 0x200001,
        VERSION_200002 = 0x200002
    };

    struct SAnimData
    {
        Utils::String m_Name;     // registration name on the model
        float m_fStartTime = 0.0f; // seconds on the animation data's time line
        float m_fEndTime = 0.0f;
        float m_fSpeed = 0.0f;     // playback speed
    };

    struct SDummyData
    {
        Utils::String m_Name;     // dummy name
        Utils::String m_NodeName; // the model node it hangs under
        Utils::String m_File;     // "mdl" or "ptl3" attached there, or empty
        bool m_bPreloaded = false; // the loader holds a preload of the file
    };

    ModelLoader();

    // A wrong magic is logged; another version reads nothing, quietly. A damaged
    // chunk stops reading with a logged line; what came before it stays.
    bool read(Vfs::DataStream& stream) override;
    // A new model (one reference for the caller); null, logged, when the file
    // leads back to itself while it is being instantiated on this thread.
    CU::Component* createInstance() override;
    void buildInstance(CU::Component* target) override;

    Geometry* getGeometry() const { return m_pGeometry; }
    AnimationData* getAnimationData() const { return m_pAnimationData; }
    const Model::MaterialLists& getMaterialLists() const { return m_Materials; }
    const std::vector<SAnimData>& getAnimations() const { return m_Anims; }
    const std::vector<SDummyData>& getDummies() const { return m_Dummies; }
    const std::vector<SAnimNotifyData*>& getNotifies() const { return m_Notifies; }
    const std::vector<Model::BBDef>& getBillboards() const { return m_Billboards; }

protected:
    // Gives back every preloaded material and dummy file, deletes the notify
    // records and drops the geometry and animation data.
    ~ModelLoader() override;

private:
    bool readVersion1(Vfs::DataStream& stream);
    bool readChunk(u32 nVersion, u32 nTag, Vfs::DataStream& stream);
    bool readGeometry(Vfs::DataStream& stream);
    bool readMaterials(Vfs::DataStream& stream);
    // Versions 0x100004 and 0x200001 name a file per entry (the last one is
    // loaded); 0x200002 names one before the count.
    bool readAnimations(u32 nVersion, Vfs::DataStream& stream);
    bool readDummies(Vfs::DataStream& stream);
    bool readNotifies(Vfs::DataStream& stream, bool bWithPitch);
    bool readBillboards(Vfs::DataStream& stream);
    void setAnimationFile(const Utils::String& fileName);
    void attachDummyFile(Model& model, const SDummyData& dummy) const;

    Geometry* m_pGeometry = nullptr;             // one reference
    Model::MaterialLists m_Materials;            // per mesh; each name preloaded once
    std::vector<SAnimData> m_Anims;
    std::vector<SDummyData> m_Dummies;           // each file preloaded once
    std::vector<SAnimNotifyData*> m_Notifies;    // owned
    std::vector<Model::BBDef> m_Billboards;
    AnimationData* m_pAnimationData = nullptr;   // one reference
};

} // namespace Core
