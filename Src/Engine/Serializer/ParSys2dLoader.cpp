#include "Engine/Serializer/core_ParSys2dLoader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Serializer/XmlStreamDocument.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

namespace {

typedef ParSys2dLoader::SSettings Settings;

const char* const WHITE_IMAGE = "core/white.tex";

enum ElementKind
{
    KIND_FLOAT,
    KIND_COLOUR,  // r,g,b,a
    KIND_VECTOR2, // x,y
    KIND_INT,
    KIND_FLAG,    // non-zero
    KIND_ONE      // 1 only
};

struct Element
{
    const char* tag;
    ElementKind kind;
    float Settings::*floatField;
    Math::ColourValue Settings::*colourField;
    Math::Vector2 Settings::*vectorField;
    i32 Settings::*intField;
    bool Settings::*flagField;
};

constexpr Element Float(const char* tag, float Settings::*field)
{
    return {tag, KIND_FLOAT, field, nullptr, nullptr, nullptr, nullptr};
}
constexpr Element Colour(const char* tag, Math::ColourValue Settings::*field)
{
    return {tag, KIND_COLOUR, nullptr, field, nullptr, nullptr, nullptr};
}
constexpr Element Vector(const char* tag, Math::Vector2 Settings::*field)
{
    return {tag, KIND_VECTOR2, nullptr, nullptr, field, nullptr, nullptr};
}
constexpr Element Int(const char* tag, i32 Settings::*field)
{
    return {tag, KIND_INT, nullptr, nullptr, nullptr, field, nullptr};
}
constexpr Element Flag(const char* tag, bool Settings::*field, ElementKind kind = KIND_FLAG)
{
    return {tag, kind, nullptr, nullptr, nullptr, nullptr, field};
}

const Element ELEMENTS[] = {
    Float("Angle", &Settings::m_fAngle),
    Float("AngleVar", &Settings::m_fAngleVar),
    Float("Duration", &Settings::m_fDuration),
    Flag("IsAdditive", &Settings::m_bAdditive, KIND_ONE),
    Colour("StartColor", &Settings::m_StartColor),
    Colour("StartColorVar", &Settings::m_StartColorVar),
    Colour("EndColor", &Settings::m_EndColor),
    Colour("EndColorVar", &Settings::m_EndColorVar),
    Float("StartSize", &Settings::m_fStartSize),
    Float("StartSizeVar", &Settings::m_fStartSizeVar),
    Float("EndSize", &Settings::m_fEndSize),
    Float("EndSizeVar", &Settings::m_fEndSizeVar),
    Vector("SourcePos", &Settings::m_SourcePos),
    Vector("PosVar", &Settings::m_PosVar),
    Int("EmitterMode", &Settings::m_nEmitterMode),
    Vector("Gravity", &Settings::m_Gravity),
    Float("Speed", &Settings::m_fSpeed),
    Float("SpeedVar", &Settings::m_fSpeedVar),
    Float("RadialAccel", &Settings::m_fRadialAccel),
    Float("RadialAccelVar", &Settings::m_fRadialAccelVar),
    Float("TangentialAccel", &Settings::m_fTangentialAccel),
    Float("TangentialAccelVar", &Settings::m_fTangentialAccelVar),
    Float("StartRadius", &Settings::m_fStartRadius),
    Float("StartRadiusVar", &Settings::m_fStartRadiusVar),
    Float("EndRadius", &Settings::m_fEndRadius),
    Float("EndRadiusVar", &Settings::m_fEndRadiusVar),
    Float("RotatePerSecond", &Settings::m_fRotatePerSecond),
    Float("RotatePerSecondVar", &Settings::m_fRotatePerSecondVar),
    Float("Life", &Settings::m_fLife),
    Float("LifeVar", &Settings::m_fLifeVar),
    Float("EmissionRate", &Settings::m_fEmissionRate),
    Float("RotationStart", &Settings::m_fRotationStart),
    Float("RotationStartVar", &Settings::m_fRotationStartVar),
    Float("RotationEnd", &Settings::m_fRotationEnd),
    Float("RotationEndVar", &Settings::m_fRotationEndVar),
    Flag("PositionType", &Settings::m_bGrouped),
    Flag("IsGrouped", &Settings::m_bGrouped),
    Flag("AutoRemove", &Settings::m_bAutoRemove),
};

const Element* FindElement(const std::string& tag)
{
    for (const Element& element : ELEMENTS)
        if (tag == element.tag)
            return &element;
    return nullptr;
}

void ReadElement(const Element& element, const Utils::XmlNode& node, Settings& settings)
{
    switch (element.kind) {
    case KIND_FLOAT:
        settings.*element.floatField = node.GetTextFloat(0.0f);
        break;
    case KIND_COLOUR: {
        Math::ColourValue& colour = settings.*element.colourField;
        float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
        node.GetTextFloat4(rgba);
        colour = Math::ColourValue(rgba[0], rgba[1], rgba[2], rgba[3]);
        break;
    }
    case KIND_VECTOR2: {
        Math::Vector2& vector = settings.*element.vectorField;
        float xy[2] = {vector.x, vector.y};
        node.GetTextFloat2(xy);
        vector = Math::Vector2(xy[0], xy[1]);
        break;
    }
    case KIND_INT:
        settings.*element.intField = node.GetTextInt(0);
        break;
    case KIND_FLAG:
        settings.*element.flagField = node.GetTextInt(0) != 0;
        break;
    case KIND_ONE:
        settings.*element.flagField = node.GetTextInt(0) == 1;
        break;
    }
}

// The quota as a count: the file's signed decimal is clamped to what a
// system can hold rather than wrapped into a huge unsigned count.
u32 ReadQuota(const Utils::XmlNode& root, const Utils::String& fileName)
{
    const Utils::String text = root.GetAttribute("Quota", Utils::String());
    if (text.empty())
        return 0;
    errno = 0;
    char* end = nullptr;
    const long long nValue = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str())
        return 0; // no digits: as atoi, 0
    if (nValue < 0 || errno == ERANGE || nValue > i64(ParticleSystem2D::MAX_QUOTA)) {
        const u32 nClamped = nValue < 0 ? 0u : u32(ParticleSystem2D::MAX_QUOTA);
        Utils::LogError("Loading paticle system 2d file [%s]: Quota [%s] out of range; %u used.", fileName.c_str(),
                        text.c_str(), nClamped);
        return nClamped;
    }
    return u32(nValue);
}

TextureAtlas::IMAGE* GetWholeImage(const Utils::String& name)
{
    return TextureAtlas::getInstance()->GetImage(name, Utils::URect<int>());
}

} // namespace

ParSys2dLoader::ParSys2dLoader() : CU::IObjectLoader("particle2d")
{
}

ParSys2dLoader::~ParSys2dLoader()
{
    if (m_pImage)
        TextureAtlas::getInstance()->ReleaseImage(m_pImage);
}

bool ParSys2dLoader::read(Vfs::DataStream& stream)
{
    const XmlStreamDocument document(stream);
    const Utils::XmlNode& root = document.GetRoot();
    if (root.IsEmpty()) {
        Utils::LogError("Loading paticle system 2d file [%s] failed, not a valid paticle system 2d file.",
                        stream.GetName().c_str());
        return false;
    }

    m_nQuota = ReadQuota(root, stream.GetName());
    if (m_pImage)
        TextureAtlas::getInstance()->ReleaseImage(m_pImage);
    m_pImage = GetWholeImage(root.GetAttribute("Texture", Utils::String()));
    if (!m_pImage)
        m_pImage = GetWholeImage(Utils::String(WHITE_IMAGE));

    for (Utils::XmlNode node = root.GetFirstChild(); !node.IsEmpty(); node.Next())
        if (const Element* const element = FindElement(node.GetTagName()))
            ReadElement(*element, node, m_Settings);

    return true;
}

CU::Component* ParSys2dLoader::createInstance()
{
    ParticleSystem2D* const system = ParticleSystem2D::create(1, Utils::String(WHITE_IMAGE), Utils::URect<int>());
    buildInstance(system);
    return system;
}

void ParSys2dLoader::buildInstance(CU::Component* target)
{
    ParticleSystem2D* const system = dynamic_cast<ParticleSystem2D*>(target);
    if (!system)
        return;
    const SSettings& s = m_Settings;

    system->setQuota(m_nQuota);
    // The system holds a reference of its own; a loader without image (a file
    // that did not read) shows the white fallback.
    system->setImage(GetWholeImage(m_pImage ? m_pImage->m_FileName : Utils::String(WHITE_IMAGE)));

    system->setAngle(s.m_fAngle);
    system->setAngleVar(s.m_fAngleVar);
    system->setDuration(s.m_fDuration);
    system->setBlendType(s.m_bAdditive ? 1 : 0);

    system->setStartColor(s.m_StartColor);
    system->setStartColorVar(s.m_StartColorVar);
    system->setEndColor(s.m_EndColor);
    system->setEndColorVar(s.m_EndColorVar);
    system->setStartSize(s.m_fStartSize);
    system->setStartSizeVar(s.m_fStartSizeVar);
    system->setEndSize(s.m_fEndSize);
    system->setEndSizeVar(s.m_fEndSizeVar);
    system->setSourcePosition(s.m_SourcePos);
    system->setPosVar(s.m_PosVar);
    system->setEmitterMode(u32(s.m_nEmitterMode));

    if (s.m_nEmitterMode != 0) {
        system->setStartRadius(s.m_fStartRadius);
        system->setStartRadiusVar(s.m_fStartRadiusVar);
        system->setEndRadius(s.m_fEndRadius);
        system->setEndRadiusVar(s.m_fEndRadiusVar);
        system->setRotatePerSecond(s.m_fRotatePerSecond);
        system->setRotatePerSecondVar(s.m_fRotatePerSecondVar);
    } else {
        system->setGravity(s.m_Gravity);
        system->setSpeed(s.m_fSpeed);
        system->setSpeedVar(s.m_fSpeedVar);
        system->setRadialAccel(s.m_fRadialAccel);
        system->setRadialAccelVar(s.m_fRadialAccelVar);
        system->setTangentialAccel(s.m_fTangentialAccel);
        system->setTangentialAccelVar(s.m_fTangentialAccelVar);
    }

    system->setLife(s.m_fLife);
    system->setLifeVar(s.m_fLifeVar);
    system->setEmissionRate(s.m_fEmissionRate);
    system->setStartSpin(s.m_fRotationStart);
    system->setStartSpinVar(s.m_fRotationStartVar);
    system->setEndSpin(s.m_fRotationEnd);
    system->setEndSpinVar(s.m_fRotationEndVar);
    system->setPositionsFollowNode(s.m_bGrouped);
    system->setAutoRemove(s.m_bAutoRemove);
    system->onLoadedFrom(this);
}

} // namespace Core
