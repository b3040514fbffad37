#pragma once
// 2D particle files ("ptl2", XML): the settings of one 2D particle system.
// The root's "Quota" and "Texture" attributes give the particle count and
// image; every other setting is the text of a child element:
//
//   <particles Quota="50" Texture="fx/spark.tex">
//     <EmitterMode>1</EmitterMode><StartRadius>10</StartRadius>
//     <StartColor>1,0.5,0,1</StartColor><IsAdditive>1</IsAdditive> ...
//   </particles>
//
// The loader reads the file once and builds any number of systems from it.
// Only the settings of the system's emitter mode are applied: the two modes
// share their storage in the system.
#include "Component/cu_ObjectLoader.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class ParSys2dLoader : public CU::IObjectLoader
{
public:
    // One field per element, in the format's order. Settings a file leaves out
    // keep these values.
    struct SSettings
    {
        float m_fAngle = 0.0f;              // degrees
        float m_fAngleVar = 0.0f;
        float m_fDuration = -1.0f;          // seconds; -1 emits until stopped
        Math::ColourValue m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
        Math::ColourValue m_StartColorVar{1.0f, 1.0f, 1.0f, 1.0f};
        Math::ColourValue m_EndColor{1.0f, 1.0f, 1.0f, 1.0f};
        Math::ColourValue m_EndColorVar{1.0f, 1.0f, 1.0f, 1.0f};
        float m_fStartSize = 0.0f;
        float m_fStartSizeVar = 0.0f;
        float m_fEndSize = -1.0f;           // -1 keeps the size at birth
        float m_fEndSizeVar = 0.0f;
        Math::Vector2 m_SourcePos{0.0f, 0.0f};
        Math::Vector2 m_PosVar{0.0f, 0.0f};
        i32 m_nEmitterMode = 0;             // 0 gravity, else radius
        Math::Vector2 m_Gravity{0.0f, 0.0f}; // gravity mode
        float m_fSpeed = 0.0f;
        float m_fSpeedVar = 0.0f;
        float m_fRadialAccel = 0.0f;
        float m_fRadialAccelVar = 0.0f;
        float m_fTangentialAccel = 0.0f;
        float m_fTangentialAccelVar = 0.0f;
        float m_fStartRadius = 0.0f;        // radius mode
        float m_fStartRadiusVar = 0.0f;
        float m_fEndRadius = -1.0f;         // -1 keeps the start radius
        float m_fEndRadiusVar = 0.0f;
        float m_fRotatePerSecond = 0.0f;    // degrees a second
        float m_fRotatePerSecondVar = 0.0f;
        float m_fLife = 1.0f;               // seconds
        float m_fLifeVar = 0.0f;
        float m_fEmissionRate = 1.0f;       // particles a second
        float m_fRotationStart = 0.0f;      // degrees
        float m_fRotationStartVar = 0.0f;
        float m_fRotationEnd = 0.0f;
        float m_fRotationEndVar = 0.0f;
        bool m_bAdditive = false;           // "IsAdditive" 1 only
        bool m_bGrouped = false;            // "PositionType" / "IsGrouped" non-zero
        bool m_bAutoRemove = false;         // non-zero
    };

    ParSys2dLoader();

    // Anything but an XML document is refused with a logged line; the loader
    // then keeps no image and the settings above.
    bool read(Vfs::DataStream& stream) override;
    // A new system filled by buildInstance; one reference for the caller.
    CU::Component* createInstance() override;
    // Applies the settings to a ParticleSystem2D.
    void buildInstance(CU::Component* target) override;

    // 0 to ParticleSystem2D::MAX_QUOTA whatever the file says.
    u32 getQuota() const { return m_nQuota; }
    TextureAtlas::IMAGE* getImage() const { return m_pImage; }
    const SSettings& getSettings() const { return m_Settings; }

protected:
    // Gives the image back to the atlas.
    ~ParSys2dLoader() override;

private:
    u32 m_nQuota = 0;
    TextureAtlas::IMAGE* m_pImage = nullptr; // one reference, or none
    SSettings m_Settings;
};

} // namespace Core
