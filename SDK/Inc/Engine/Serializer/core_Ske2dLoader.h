#pragma once
// 2D skeleton files ("ske2", XML): one skeleton's bones with their rest pose,
// layer, anchor point and attached entity, its named animations (time ranges
// over one "ANMF" keyframe file) and the notifies fired during them. The
// loader reads the file once and builds any number of skeletons from it; they
// all share its keyframe data.
//
//   <skeleton AnmFile="hero.anm">
//     <Bones><Bone><Name>Root</Name><Layer>1</Layer><Length>10</Length>
//       <Position>0,0,0</Position><Orientation>1,0,0,0</Orientation>
//       <AnchorPoint>0,0.5</AnchorPoint><Parent></Parent><Attachment>a.tex</Attachment></Bone></Bones>
//     <Animations><Anim Name="walk" Start="0" End="2" Speed="1"/></Animations>
//     <Notifies><Notify Type="31" Time="0.5" Animation="walk" Bone="Root" File="dust.ptl2" Name="dust"/></Notifies>
//   </skeleton>
//
// Without "AnmFile" the keyframes come from <name>.anm, else <name>_anim.anm,
// where <name> is the skeleton file's name before its last '.'.
#include <memory>
#include <vector>

#include "Component/cu_ObjectLoader.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"

namespace Utils {
class XmlNode;
}

namespace Core {

class AnimationData;
struct SAnimNotifyData;

class Ske2dLoader : public CU::IObjectLoader
{
public:
    struct SBone
    {
        Utils::String m_Name;
        i32 m_nLayer = 0;
        float m_fLength = 0.0f;
        Math::Vector3 m_Position = Math::Vector3::ZERO;           // relative to the parent bone
        Math::Quaternion m_Orientation = Math::Quaternion::IDENTITY;
        Math::Vector2 m_AnchorPoint{0.0f, 0.5f};                   // of the attached entity
        Utils::String m_ParentName;                                // empty: the root bone
        CU::IObjectLoader* m_pAttachment = nullptr;                // one reference, or none
    };

    struct SAnim
    {
        Utils::String m_Name;
        float m_fStart = 0.0f; // seconds
        float m_fEnd = 0.0f;   // seconds
        float m_fSpeed = 0.0f; // 0 (the file's default) does not advance
    };

    Ske2dLoader();

    // Anything but an XML document is refused with a logged line; the loader
    // then stays empty. Attachments and the keyframe file load here.
    bool read(Vfs::DataStream& stream) override;
    // A new empty skeleton filled by buildInstance; one reference for the caller.
    CU::Component* createInstance() override;
    // Fills an empty Skeleton2D: bones, attachments, keyframes, animations, notifies.
    void buildInstance(CU::Component* target) override;

    const std::vector<SBone>& getBones() const { return m_Bones; }
    const std::vector<SAnim>& getAnimations() const { return m_Anims; }
    AnimationData* getAnimationData() const { return m_pAnimationData; }
    const std::vector<std::unique_ptr<SAnimNotifyData>>& getNotifies() const { return m_Notifies; }

protected:
    // Releases the attachment loaders and the keyframe data.
    ~Ske2dLoader() override;

private:
    SBone readBone(const Utils::XmlNode& boneNode) const;
    // "AnmFile" when given, else the two names derived from the file's own.
    void loadAnimationData(const Utils::String& anmFile);
    // The loader of the file, or null (empty name, missing file, or a file
    // that is being read already on this thread).
    CU::IObjectLoader* loadAttachment(const Utils::String& fileName) const;

    std::vector<SBone> m_Bones;
    std::vector<SAnim> m_Anims;
    AnimationData* m_pAnimationData = nullptr; // one reference; shared by every skeleton built
    std::vector<std::unique_ptr<SAnimNotifyData>> m_Notifies;
};

} // namespace Core
