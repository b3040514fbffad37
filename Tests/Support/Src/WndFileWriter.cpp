#include "TestSupport/WndFileWriter.h"

namespace TestSupport {

namespace {

const uint32_t TYPE_VECTOR2 = 12;
const uint32_t TYPE_DIM_INT = 23;
const uint32_t TYPE_DIM_FLOAT = 24;

ObjFileWriter::Object View(uint32_t id, const char* name, float x, float y, float width, float height)
{
    ObjFileWriter::Object view{id, "Core.FuiView", {}};
    view.m_Values.String("Name", name).Floats("Pos", TYPE_VECTOR2, {x, y}).Floats("Size", TYPE_DIM_FLOAT, {width, height});
    return view;
}

ObjFileWriter::Object Layer(uint32_t id, const char* name, uint32_t index)
{
    ObjFileWriter::Object layer{id, "Core.FuiWindowLayer", {}};
    layer.m_Values.String("Name", name).U32("Index", index);
    return layer;
}

} // namespace

std::vector<unsigned char> WriteSampleWndFile(uint32_t version, uint32_t magic)
{
    ObjFileWriter writer = MakeWndFileWriter(version, magic);
    const uint8_t child = ObjFileWriter::BIND_CHILD;
    writer.Binds({{1, 0, child}, {2, 0, child}, {3, 0, child}, {4, 1, child}, {5, 2, child}, {6, 3, child}});
    writer.Chunk(ObjFileWriter::Tag('J', 'U', 'N', 'K'), {1, 2, 3, 4, 5});
    std::vector<ObjFileWriter::Object> objects;
    objects.push_back({0, "Core.FuiWindow", {}});
    objects.back().m_Values.String("Name", "sample").Ints("WinSize", TYPE_DIM_INT, {300, 200});
    objects.push_back(Layer(1, "layer2", 2));
    objects.push_back(Layer(2, "layer0", 0));
    objects.push_back(Layer(3, "layer1", 1));
    objects.push_back(View(4, "view2", 10.0f, 20.0f, 30.0f, 40.0f));
    objects.push_back(View(5, "view0", 50.0f, 60.0f, 70.0f, 80.0f));
    objects.push_back(View(6, "view1", 100.0f, 110.0f, 120.0f, 30.0f));
    writer.Cont(objects);
    writer.Trailing({0xAB, 0xCD, 0xEF});
    return writer.File();
}

} // namespace TestSupport

namespace TestSupport {

namespace {

const uint32_t TYPE_COLOUR = 16;

enum class Kind
{
    Window,
    Layer,
    Image,
    Label,
    Bar,
    Button,
    Field,
    CutScene,
    Sequence,
    Track,
    PlaySound,
    MoveTo,
    FadeIn
};

// How each version names an object's class: 0x10001 by "NodeType" (controls
// only), 0x10002 and 0x10003 by an old object number, later ones by "ClassID".
void PutClass(ValueSetWriter& values, uint32_t version, Kind kind)
{
    struct Marker
    {
        Kind kind;
        uint32_t nodeType;
        uint32_t objectNumber;
        const char* className;
    };
    static const Marker markers[] = {
        {Kind::Window, 0, 0x1001, "Core.FuiWindow"},
        {Kind::Layer, 0, 0x1015, "Core.FuiWindowLayer"},
        {Kind::Image, 0x206, 0x1005, "Core.FuiImage"},
        {Kind::Label, 0x205, 0x1002, "Core.FuiTextLabel"},
        {Kind::Bar, 0x210, 0x100C, "Core.FuiProgressBar"},
        {Kind::Button, 0x204, 0x1008, "Core.FuiButton"},
        {Kind::Field, 0x207, 0x100D, "Core.FuiTextField"},
        {Kind::CutScene, 0, 0x200F, "Core.CutScene"},
        {Kind::Sequence, 0, 0x2010, "Core.CutSceneSequence"},
        {Kind::Track, 0, 0x2011, "Core.CutSceneTrack"},
        {Kind::PlaySound, 0, 0x2000, "Core.CsCommandArgs"},
        {Kind::MoveTo, 0, 0x2012, "Core.CsCommandArgs"}, // a stored old category in 0x10003
        {Kind::FadeIn, 0, 0x200A, "Core.CsCommandArgs"},
    };
    for (const Marker& marker : markers) {
        if (marker.kind != kind)
            continue;
        if (version == 0x10001 && marker.nodeType != 0)
            values.U32("NodeType", marker.nodeType);
        else if (version == 0x10002 && kind == Kind::MoveTo)
            values.U32("ObjectID", 0x2007); // commands of 0x10002 have no stored category
        else if (version == 0x10002 || version == 0x10003)
            values.U32("ObjectID", marker.objectNumber);
        else if (version >= 0x10004)
            values.U32("ClassID", ClassIdOf(marker.className));
    }
    // Stored categories: 0x10003 and 0x10004 number them the old way (7 and 10
    // become 11, move, and 8, fade in); later versions store the current ones.
    const bool bOldNumbers = version == 0x10003 || version == 0x10004;
    if (kind == Kind::MoveTo && version >= 0x10003)
        values.U32("CmdCategory", bOldNumbers ? 7 : 11);
    if (kind == Kind::FadeIn && version >= 0x10004)
        values.U32("CmdCategory", bOldNumbers ? 10 : 8);
    if (kind == Kind::PlaySound && version >= 0x10004)
        values.U32("CmdCategory", 0);
}

ValueSetWriter SampleValues(uint32_t version, Kind kind)
{
    ValueSetWriter values;
    PutClass(values, version, kind);
    switch (kind) {
    case Kind::Window:
        values.String("Name", "sample").Ints("WinSize", TYPE_DIM_INT, {300, 200}).U32("MaxFrame", 90);
        break;
    case Kind::Image:
        values.String("Name", "img").Floats("Pos", TYPE_VECTOR2, {10.0f, 20.0f}).Float("Rot", 90.0f);
        values.Floats("Scl", TYPE_VECTOR2, {2.0f, 3.0f}).Bool("InitVisible", false).U32("RenderType", 2);
        values.Bool("AccurateHit", true).Bool("InfluencedByAd", true);
        if (version == 0x10001 || version >= 0x10004) // else the object number tells it
            values.U32("ImageType", 3);
        break;
    case Kind::Label:
        values.String("Name", "text").Floats("Pos", TYPE_VECTOR2, {30.0f, 40.0f}).Float("Rot", 0.0f);
        values.Floats("Scl", TYPE_VECTOR2, {1.0f, 1.0f}).String("Label", "hello").U32("EffectType", 2);
        values.Floats("OutlineColor", TYPE_COLOUR, {1.0f, 0.0f, 0.0f, 1.0f}).I32("OutlineThickness", 2);
        break;
    case Kind::Bar:
        values.String("Name", "bar").Floats("Pos", TYPE_VECTOR2, {50.0f, 60.0f}).Float("Rot", 0.0f);
        values.Floats("Scl", TYPE_VECTOR2, {1.0f, 1.0f}).U32("BarType", 1).String("BarImage", "core/white.tex");
        break;
    case Kind::Button:
        values.String("Name", "btn").Floats("Pos", TYPE_VECTOR2, {70.0f, 80.0f});
        values.Floats("Size", TYPE_DIM_FLOAT, {40.0f, 20.0f}).U32("ButtonType", 0).String("CustomSnd", "click.wav");
        values.Floats("AnchorPoint", TYPE_VECTOR2, {0.0f, 0.0f}).Floats("Color", TYPE_COLOUR, {1.0f, 1.0f, 1.0f, 1.0f});
        values.String("FontName", "").U32("FontSize", 12).String("Label", "Go").String("LangTag", "");
        values.U32("EffectType", 1).Floats("ShadowColor", TYPE_COLOUR, {0.0f, 0.0f, 0.0f, 1.0f});
        values.Floats("ShadowOffset", TYPE_VECTOR2, {1.0f, -1.0f});
        break;
    case Kind::Field:
        values.String("Name", "field").Floats("Pos", TYPE_VECTOR2, {100.0f, 110.0f});
        values.Floats("Size", TYPE_DIM_FLOAT, {60.0f, 20.0f}).U32("EffectType", 1);
        values.Floats("ShadowColor", TYPE_COLOUR, {0.0f, 0.0f, 1.0f, 1.0f});
        break;
    case Kind::Sequence:
        values.String("Name", "OnShow").U32("MaxFrame", 90);
        break;
    default:
        break;
    }
    return values;
}

} // namespace

std::vector<uint8_t> LegacyWndBody(const ValueSetWriter& window, const std::vector<LegacyWndLayer>& layers)
{
    std::vector<uint8_t> bytes;
    window.AppendTo(bytes);
    ValueSetWriter::PutU32(bytes, uint32_t(layers.size()));
    for (const LegacyWndLayer& layer : layers) {
        ValueSetWriter::PutString(bytes, layer.m_Name);
        ValueSetWriter::PutU32(bytes, uint32_t(layer.m_Nodes.size()));
        for (const ValueSetWriter& node : layer.m_Nodes)
            node.AppendTo(bytes);
    }
    return bytes;
}

std::vector<uint8_t> LegacyWndCommands(const std::vector<LegacyWndCommand>& commands)
{
    std::vector<uint8_t> bytes;
    ValueSetWriter::PutU32(bytes, uint32_t(commands.size()));
    for (const LegacyWndCommand& command : commands) {
        ValueSetWriter::PutString(bytes, command.m_Target);
        ValueSetWriter::PutU32(bytes, command.m_nFrame);
        command.m_Values.AppendTo(bytes);
    }
    return bytes;
}

std::vector<unsigned char> WriteWndVersion10001(const ValueSetWriter& window, const std::vector<LegacyWndLayer>& layers)
{
    std::vector<unsigned char> file;
    std::vector<uint8_t> header;
    ValueSetWriter::PutU32(header, WND_MAGIC);
    ValueSetWriter::PutU32(header, 0x10001);
    const std::vector<uint8_t> body = LegacyWndBody(window, layers);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<unsigned char> WriteSampleLegacyWndFile(uint32_t version)
{
    const auto values = [version](Kind kind) { return SampleValues(version, kind); };
    if (version <= 0x10002) {
        const std::vector<LegacyWndLayer> layers = {
            {"front", {values(Kind::Image), values(Kind::Label)}},
            {"back", {values(Kind::Bar), values(Kind::Button), values(Kind::Field)}},
        };
        if (version == 0x10001)
            return WriteWndVersion10001(values(Kind::Window), layers);
        return MakeWndFileWriter(version)
            .Chunk(WND_CHUNK_WNDS, LegacyWndBody(values(Kind::Window), layers))
            .Chunk(WND_CHUNK_CMDS, LegacyWndCommands({{"img", 0, values(Kind::PlaySound)},
                                                      {"bar", 5, values(Kind::FadeIn)},
                                                      {"img", 10, values(Kind::MoveTo)}}))
            .File();
    }
    const auto command = [&values](const char* parent, const char* name, Kind kind, uint32_t frame) {
        ObjFileWriter::LegacyObject object{parent, name, values(kind)};
        object.m_Values.U32("CmdFrame", frame);
        return object;
    };
    const auto track = [&values](const char* name, const char* target) {
        ObjFileWriter::LegacyObject object{"OnShow", name, values(Kind::Track)};
        object.m_Values.String("TargetName", target);
        return object;
    };
    const auto layer = [&values](const char* name) {
        ObjFileWriter::LegacyObject object{"window", name, values(Kind::Layer)};
        object.m_Values.String("Name", name);
        return object;
    };
    return MakeWndFileWriter(version)
        .LegacyCont({
            {"", "window", values(Kind::Window)},
            layer("__layer_00"),
            {"__layer_00", "img", values(Kind::Image)},
            {"__layer_00", "text", values(Kind::Label)},
            layer("__layer_01"),
            {"__layer_01", "bar", values(Kind::Bar)},
            {"__layer_01", "btn", values(Kind::Button)},
            {"__layer_01", "field", values(Kind::Field)},
            {"window", "cs", values(Kind::CutScene)},
            {"cs", "OnShow", values(Kind::Sequence)},
            track("t_img", "img"),
            command("t_img", "c0", Kind::PlaySound, 0),
            command("t_img", "c1", Kind::MoveTo, 10),
            track("t_bar", "bar"),
            command("t_bar", "c2", Kind::FadeIn, 5),
        })
        .File();
}

} // namespace TestSupport
