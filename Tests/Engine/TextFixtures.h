#pragma once
// A render device on a headless surface reached through the engine root, and
// the font manager started over it, as the engine does at start-up.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_String.h"

namespace TestSupport {
class EngineRoot;
}
namespace Rd {
class Texture;
}
namespace Core {
class IFontResource;
}

namespace TextTest {

class FontFixture : public testing::Test
{
protected:
    FontFixture();
    ~FontFixture() override;

    void SetUp() override;
    void TearDown() override;

    // The resource of the cached font of that name and size (the cache keeps
    // one reference until the fixture ends).
    Core::IFontResource* Resource(const Utils::String& name, u32 nPixelSize);
    Utils::Dim<int> Measure(const Utils::String& text, int boxWidth = 0, u32 nPixelSize = 20);

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless;
};

// Level 0 of a texture just made by the device (still the bound texture), as
// RGBA bytes in the order they were uploaded: the top row of text first.
std::vector<unsigned char> ReadJustMadeTexture(const Rd::Texture* texture);

// Bytes of a font file of the system's font package (a custom font's content).
std::vector<unsigned char> SystemFontFile(const std::string& fileName);

} // namespace TextTest
