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
