// "GEOF" geometry file writer for fixtures.
#include "TestSupport/GeofWriter.h"

#include <cstring>

#include "ByteAppend.h"

namespace TestSupport {

namespace {

void AppendFloat(std::vector<unsigned char>& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    AppendU32(out, bits);
}

void AppendFloats(std::vector<unsigned char>& out, const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        AppendFloat(out, values[i]);
}

void AppendCount(std::vector<unsigned char>& out, long long written, size_t actual)
{
    AppendU32(out, static_cast<uint32_t>(written >= 0 ? written : static_cast<long long>(actual)));
}

void AppendIndexList(std::vector<unsigned char>& out, const std::vector<uint32_t>& indices)
{
    AppendU32(out, static_cast<uint32_t>(indices.size()));
    for (const uint32_t index : indices)
        AppendU32(out, index);
}

void AppendFrame(std::vector<unsigned char>& out, const GeofFrame& frame)
{
    AppendBinaryString(out, frame.name);
    AppendU32(out, frame.nodeKind);
    AppendIndexList(out, frame.meshes);
    AppendU32(out, frame.parent);
    AppendU32(out, frame.firstChild);
    AppendU32(out, frame.nextSibling);
    AppendFloats(out, frame.local, 16);
    AppendFloats(out, frame.position, 3);
    AppendFloats(out, frame.orientation, 4);
    AppendFloats(out, frame.scale, 3);
    AppendU32(out, 0);
}

void AppendMesh(std::vector<unsigned char>& out, const GeofMesh& mesh, uint32_t version)
{
    AppendBinaryString(out, mesh.name);
    if (version == GEOF_V51)
        out.insert(out.end(), mesh.block, mesh.block + sizeof(mesh.block));
    AppendFloats(out, mesh.boxMin, 3);
    AppendFloats(out, mesh.boxMax, 3);
    AppendU32(out, mesh.bones);
    if (version >= GEOF_V53)
        AppendU32(out, mesh.influences);
    AppendIndexList(out, mesh.subsets);
    AppendU32(out, mesh.buffer);
    AppendU32(out, 0);
    for (size_t k = 0; k < mesh.subsets.size(); ++k)
        AppendBinaryString(out, k < mesh.materials.size() ? mesh.materials[k] : "material" + std::to_string(k));
}

uint32_t TexCoordSets(uint32_t format)
{
    uint32_t n = 0;
    for (uint32_t bit = 0x4; bit <= 0x20; bit <<= 1)
        n += (format & bit) ? 1 : 0;
    return n;
}

void AppendBuffer(std::vector<unsigned char>& out, const GeofBuffer& buffer, uint32_t version)
{
    const uint32_t k = version >= GEOF_V53 ? buffer.influences : 4;
    AppendU32(out, buffer.format);
    AppendCount(out, buffer.vertexCount, buffer.vertices.size());
    if (version >= GEOF_V53)
        AppendU32(out, buffer.influences);
    AppendCount(out, buffer.indexCount, buffer.indices.size());
    AppendU32(out, buffer.indexFormat);
    for (const GeofVertex& v : buffer.vertices) {
        AppendFloats(out, v.position, 3);
        AppendFloats(out, v.normal, 3);
    }
    const uint32_t sets = TexCoordSets(buffer.format);
    for (const GeofVertex& v : buffer.vertices)
        for (uint32_t s = 0; s < sets; ++s)
            AppendFloats(out, v.uv[s], 2);
    for (const GeofVertex& v : buffer.vertices) {
        if (buffer.format & 0x40)
            AppendU32(out, v.colour);
        AppendFloats(out, v.tangent, 3);
    }
    if (buffer.format & 0x100) {
        for (const GeofVertex& v : buffer.vertices) {
            for (uint32_t j = 0; j < k; ++j)
                out.push_back(j < v.slots.size() ? v.slots[j] : 0);
            for (uint32_t j = 0; j < k; ++j)
                AppendFloat(out, j < v.weights.size() ? v.weights[j] : 0.0f);
        }
    }
    for (const uint32_t index : buffer.indices) {
        if (buffer.indexFormat) {
            out.push_back(static_cast<unsigned char>(index));
            out.push_back(static_cast<unsigned char>(index >> 8));
        } else {
            AppendU32(out, index);
        }
    }
}

GeofVertex Vertex(float x, float y, float u, float v)
{
    GeofVertex vertex;
    vertex.position[0] = x;
    vertex.position[1] = y;
    vertex.uv[0][0] = u;
    vertex.uv[0][1] = v;
    return vertex;
}

} // namespace

std::vector<unsigned char> WriteGeof(const GeofFile& file)
{
    std::vector<unsigned char> out;
    AppendU32(out, file.magic);
    AppendU32(out, file.version);
    AppendCount(out, file.frameCount, file.frames.size());
    AppendU32(out, 0);
    AppendCount(out, file.meshCount, file.meshes.size());
    AppendCount(out, file.subsetCount, file.subsets.size());
    AppendCount(out, file.bufferCount, file.buffers.size());
    AppendCount(out, file.boneCount, file.boneTable.size());
    AppendU32(out, 0);
    for (const GeofFrame& frame : file.frames)
        AppendFrame(out, frame);
    for (const GeofMesh& mesh : file.meshes)
        AppendMesh(out, mesh, file.version);
    for (const GeofSubset& subset : file.subsets) {
        AppendU32(out, subset.firstIndex);
        AppendU32(out, subset.indexCount);
        AppendU32(out, 0);
    }
    for (const GeofBuffer& buffer : file.buffers)
        AppendBuffer(out, buffer, file.version);
    for (const uint32_t frame : file.boneTable)
        AppendU32(out, frame);
    return out;
}

GeofFile SampleSkinnedGeof(uint32_t version)
{
    GeofFile file;
    file.version = version;

    GeofFrame root;
    root.name = "root";
    root.meshes = {0};
    root.firstChild = 1;
    GeofFrame bone;
    bone.name = "bone1";
    bone.nodeKind = 1;
    bone.parent = 0;
    bone.local[7] = 1.0f; // one unit up y
    bone.position[1] = 1.0f;
    file.frames = {root, bone};

    GeofMesh mesh;
    mesh.name = "skin";
    mesh.boxMin[2] = 0.0f;
    mesh.boxMax[2] = 0.0f;
    mesh.bones = 2;
    mesh.influences = 4;
    mesh.subsets = {0};
    mesh.materials = {"skin.mat"};
    file.meshes = {mesh};
    file.subsets = {{0, 6}};

    GeofBuffer buffer;
    buffer.format = 0x1 | 0x2 | 0x4 | 0x80 | 0x100; // no colour
    buffer.influences = 4;
    buffer.vertices = {Vertex(-0.5f, -0.5f, 0, 0), Vertex(0.5f, -0.5f, 1, 0), Vertex(0.5f, 0.5f, 1, 1),
                       Vertex(-0.5f, 0.5f, 0, 1)};
    for (GeofVertex& v : buffer.vertices) {
        const bool left = v.position[0] < 0.0f;
        v.slots = {0, 1, 0, 0};
        v.weights = {left ? 0.75f : 0.25f, left ? 0.25f : 0.75f, 0.0f, 0.0f};
    }
    buffer.indices = {0, 1, 2, 0, 2, 3};
    file.buffers = {buffer};
    file.boneTable = {0, 1};
    return file;
}

GeofFile SkinnedGridGeof(uint32_t columns, uint32_t rows, uint32_t bones, uint32_t influences)
{
    GeofFile file;
    file.version = GEOF_V53;
    for (uint32_t b = 0; b < bones; ++b) {
        GeofFrame frame;
        frame.name = "bone" + std::to_string(b);
        frame.parent = b == 0 ? GEOF_NONE : b - 1;
        frame.firstChild = b + 1 < bones ? b + 1 : GEOF_NONE;
        if (b > 0) {
            frame.local[7] = 1.0f;
            frame.position[1] = 1.0f;
        }
        if (b == 0)
            frame.meshes = {0};
        file.frames.push_back(frame);
        file.boneTable.push_back(b);
    }

    GeofMesh mesh;
    mesh.name = "grid";
    mesh.boxMin[1] = 0.0f;
    mesh.boxMax[1] = float(bones);
    mesh.bones = bones;
    mesh.influences = influences;
    mesh.subsets = {0};
    file.meshes = {mesh};

    GeofBuffer buffer;
    buffer.format = 0x1 | 0x2 | 0x4 | 0x40 | 0x80 | 0x100;
    buffer.influences = influences;
    buffer.indexFormat = columns * rows > 0xFFFF ? 0 : 1;
    const float height = float(bones);
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t c = 0; c < columns; ++c) {
            const float y = rows > 1 ? height * float(r) / float(rows - 1) : 0.0f;
            GeofVertex v = Vertex(float(c) / float(columns > 1 ? columns - 1 : 1) - 0.5f, y, 0, 0);
            float total = 0.0f;
            for (uint32_t j = 0; j < influences; ++j) {
                const uint32_t slot = (uint32_t(y) + j) % bones;
                v.slots.push_back(uint8_t(slot));
                v.weights.push_back(float(influences - j));
                total += float(influences - j);
            }
            for (float& w : v.weights)
                w /= total;
            buffer.vertices.push_back(v);
        }
    }
    for (uint32_t r = 0; r + 1 < rows; ++r) {
        for (uint32_t c = 0; c + 1 < columns; ++c) {
            const uint32_t i = r * columns + c;
            for (const uint32_t index : {i, i + 1, i + columns + 1, i, i + columns + 1, i + columns})
                buffer.indices.push_back(index);
        }
    }
    file.subsets = {{0, uint32_t(buffer.indices.size())}};
    file.buffers = {buffer};
    return file;
}

} // namespace TestSupport
