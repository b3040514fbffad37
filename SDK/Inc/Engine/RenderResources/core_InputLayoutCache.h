#pragma once
// Turns vertex-format flag words (core_VertexFormat.h) into input layouts of
// the render device and keeps them, so that every vertex stream of one format
// shares one layout. Interleaved layouts read every attribute from stream 0;
// split (multi-stream) layouts read positions and normals from stream 0,
// texture coordinates from 1, colour and tangent from 2 and skinning from 3.
#include <map>

#include "Tier0/Utils/util_Types.h"

namespace Rd {
class InputLayout;
}

namespace Core {

class InputLayoutCache
{
public:
    // Built on first use, destroyed at program exit.
    static InputLayoutCache* getInstance();

    // The layout of the flags with one new reference for the caller, built on
    // the first request; null when the device cannot make it.
    Rd::InputLayout* GetInterleavedLayout(u32 flags);
    Rd::InputLayout* GetMultiStreamLayout(u32 flags);
    // Releases and forgets every layout (engine shutdown).
    void Clear();

    // The elements of a layout for the flags, added to an empty layout.
    static void AddInterleavedElements(Rd::InputLayout& layout, u32 flags);
    static void AddMultiStreamElements(Rd::InputLayout& layout, u32 flags);

private:
    typedef std::map<u32, Rd::InputLayout*> LayoutMap;
    typedef void (*ElementWriter)(Rd::InputLayout&, u32);

    InputLayoutCache() = default;
    ~InputLayoutCache();
    InputLayoutCache(const InputLayoutCache&) = delete;
    InputLayoutCache& operator=(const InputLayoutCache&) = delete;

    static Rd::InputLayout* Find(LayoutMap& layouts, u32 flags, ElementWriter writer);

    LayoutMap m_MultiStreamLayouts;  // one reference held on each
    LayoutMap m_InterleavedLayouts;  // one reference held on each
};

} // namespace Core
