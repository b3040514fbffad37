#pragma once
// One drawable piece of a 3D entity as the 3D pipeline's queues take it: which
// buffers to draw, with which material, where.
#include "Tier0/Utils/util_Types.h"

namespace Math {
class Matrix4;
}
namespace Rd {
class IndexBuffer;
class VertexStream;
} // namespace Rd

namespace Core {

class Material;
class Node;

struct RenderData
{
    enum : u32 { FLAG_INDEXED = 0x1 };

    u32 m_nFlags = 0;                          // FLAG_INDEXED: drawn with indices
    Rd::VertexStream* m_pVertexStream = nullptr; // not owned
    u32 m_nVertexCount = 0;
    Rd::IndexBuffer* m_pIndexBuffer = nullptr; // not owned
    u32 m_nIndexOffset = 0;                    // bytes to the first index
    u32 m_nIndexCount = 0;
    u32 m_nIndexSize = 2;                      // bytes per index: 2 or 4
    u32 m_nPrimitiveType = 0;                  // an Rd primitive type
    Material* m_pMaterial = nullptr;           // not owned
    const Math::Matrix4* m_pWorldMatrix = nullptr; // not owned
    u8 m_nReserved = 0;
    Node* m_pPositionNode = nullptr;           // when set, the translucent sort takes its position
    const Math::Matrix4* m_pBoneMatrices = nullptr; // not owned; m_nBoneCount of them
    u32 m_nBoneCount = 0;                      // at most MAX_GPU_BONES are used
};

} // namespace Core
