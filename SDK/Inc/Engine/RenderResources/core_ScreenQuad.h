#pragma once
// One shared full-screen quadrilateral that post effects and transitions draw
// with: four vertices of format VF_SCREEN_QUAD drawn as a triangle fan. Its
// texture coordinates show a render-target texture upright (they follow the
// device's render-target flip flag).
#include "Engine/Scene/Tweens/core_Resetable.h"
#include "Tier0/Utils/util_Types.h"

namespace Rd {
class VertexStream;
}

namespace Core {

class ScreenQuad : public Resetable
{
public:
    // One vertex: position x, y, z, then texture coordinates u, v.
    struct Vertex
    {
        float x, y, z;
        float u, v;
    };
    enum { VERTEX_COUNT = 4 };

    // Built on first use, destroyed at program exit.
    static ScreenQuad* getInstance();

    // Makes the vertex buffer and stream and fills them (engine start); 0, or
    // 31 when the render device cannot make them.
    u32 Initialize();
    // Releases the stream (engine end); 0.
    u32 Shutdown();
    // Rewrites the four vertices.
    void Reset() override;
    // Binds the quad and draws it; apply the technique and its variables first.
    void Draw();

    Rd::VertexStream* GetVertexStream() const { return m_pStream; }
    // The vertices for a device whose render-target textures hold their rows
    // bottom-up (flipped) or top-down.
    static void GetVertices(bool flipped, Vertex (&vertices)[VERTEX_COUNT]);

private:
    ScreenQuad() = default;
    ~ScreenQuad() override;

    Rd::VertexStream* m_pStream = nullptr; // owned; null outside Initialize and Shutdown
};

} // namespace Core
