// LINK: Engine TestSupport
// Older game-object files ("GOBF" 0x10001 to 0x10005) whose records go
// through the legacy conversion: images, progress bars, labels, buttons,
// entities and cutscene tracks, read from arbitrary bytes and instantiated.
// Inputs whose first byte is odd start from a well-formed file holding one of
// each (the test writer's) and flip input-chosen bytes of it, so the
// conversion sees damaged and mistyped values behind a valid header.
#include "FuzzSupport.h"

#include <vector>

#include "Component/cu_Class.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_GameObjLoader.h"
#include "TestSupport/ObjFileWriter.h"

namespace {

using TestSupport::ObjFileWriter;

const uint32_t VECTOR2 = 12;
const uint32_t COLOUR = 16;
const uint32_t URECT_INT = 19;

ObjFileWriter::LegacyObject Old(const char* parent, const char* name, const char* className)
{
    ObjFileWriter::LegacyObject object{parent, name, {}};
    object.m_Values.U32("ClassID", CU::FClass::hashName(className)).String("Name", name);
    return object;
}

// The placement values of the user-interface kind.
void Placed(ObjFileWriter::LegacyObject& object)
{
    object.m_Values.Floats("Pos", VECTOR2, {1, 2}).Float("Rot", 45.0f).Floats("Scl", VECTOR2, {1, 1}).Bool("InitVisible", false);
}

std::vector<unsigned char> Sample(unsigned nKind)
{
    ObjFileWriter::LegacyObject sprite = Old("Unnamed", "sprite", "Core.Sprite");
    sprite.m_Values.String("FileName", "a.tex").Ints("TextureArea", URECT_INT, {0, 0, 0, 0}).U32("RenderType", 4)
        .String("UVNoiseMap", "n.tex").Floats("UVNoiseSpeed", VECTOR2, {1, 2}).Floats("UVNoisePower", VECTOR2, {3, 4});
    ObjFileWriter::LegacyObject image = Old("Unnamed", "image", "Core.FuiImage");
    Placed(image);
    image.m_Values.U32("ImageType", 1).U32("RenderType", 1).String("MaskMap", "m.tex").Bool("AccurateHit", true);
    ObjFileWriter::LegacyObject bar = Old("image", "bar", "Core.FuiProgressBar");
    Placed(bar);
    bar.m_Values.U32("BarType", 2).String("BarImage", "b.tex");
    ObjFileWriter::LegacyObject label = Old("Unnamed", "label", "Core.FuiTextLabel");
    Placed(label);
    label.m_Values.U32("EffectType", 1).Floats("ShadowColor", COLOUR, {0, 0, 0, 1}).Floats("ShadowOffset", VECTOR2, {1, -1});
    ObjFileWriter::LegacyObject button = Old("Unnamed", "button", "Core.FuiButton");
    button.m_Values.U32("ButtonType", nKind % 4).Floats("AnchorPoint", VECTOR2, {0, 0}).Floats("Color", COLOUR, {1, 1, 1, 1})
        .String("FontName", "f").U32("FontSize", 12).String("Label", "go").String("LangTag", "")
        .U32("EffectType", 2).Float("OutlineThickness", 1.5f).String("CustomSnd", "c.wav");
    ObjFileWriter::LegacyObject track = Old("walk", "track", "Core.CutSceneTrack");
    track.m_Values.U32("Type", 0).String("TargetName", "sprite");
    ObjFileWriter::LegacyObject play = Old("track", "play", "Core.CsCommandArgs");
    play.m_Values.U32("CmdCategory", 0);
    ObjFileWriter::LegacyObject visible = Old("track", "visible", "Core.CsCommandArgs");
    visible.m_Values.U32("CmdCategory", 2);
    const uint32_t version = 0x10001 + nKind % 5;
    return ObjFileWriter(version)
        .LegacyCont({Old("", "Unnamed", "Core.GameObject"), sprite, image, bar, label, button,
                     Old("Unnamed", "cs", "Core.CutScene"), Old("cs", "walk", "Core.CutSceneSequence"), track, play,
                     visible})
        .File();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzSupport::FuzzLoader<Core::GameObjLoader>(data, size, Core::RegisterEngineClasses, Sample, "fuzz.obj", 1);
}
