// The engine's file handlers by extension and the name-to-id map of the older formats.
#include <gtest/gtest.h>

#include <typeinfo>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "ContentFixture.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_NameToObjId.h"
#include "TestSupport/ObjFileWriter.h"

namespace ContentTests {

TEST_F(ContentTest, EveryExtensionHasItsHandlerAndOpenMode)
{
    struct Case
    {
        const char* extension;
        const std::type_info& handler;
        u32 openMode;
    };
    const Case cases[] = {
        {"tex", typeid(Core::TextureHandler), 4},  {"sprt", typeid(Core::SpriteHandler), 1},
        {"ptl2", typeid(Core::ParSys2Handler), 1}, {"ske2", typeid(Core::Ske2Handler), 1},
        {"wnd", typeid(Core::FuiHandler), 4},      {"obj", typeid(Core::GameObjHandler), 4},
        {"mat", typeid(Core::MatHandler), 4},      {"mdl", typeid(Core::MdlHandler), 4},
        {"ptl3", typeid(Core::ParSys3Handler), 4}, {"tmap", typeid(Core::Level2DHandler), 4},
        {"bmap", typeid(Core::Level3DHandler), 4},
    };
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        CU::IFileHandler* const handler = registry->FindFileHandler(c.extension);
        ASSERT_NE(nullptr, handler);
        EXPECT_TRUE(typeid(*handler) == c.handler);
        EXPECT_EQ(c.openMode, handler->getOpenMode());
    }
    // Registering again keeps the handlers registered first.
    CU::IFileHandler* const before = registry->FindFileHandler("obj");
    Core::RegisterFileHandlers();
    EXPECT_EQ(before, registry->FindFileHandler("obj"));
}

TEST_F(ContentTest, UnregisteringTakesOutOnlyTheEngineHandlers)
{
    CU::LoaderRegistry* const registry = CU::LoaderRegistry::getInstance();
    Core::UnregisterFileHandlers();
    for (const char* extension : {"tex", "sprt", "ptl2", "ske2", "wnd", "obj", "mat", "mdl", "ptl3", "tmap", "bmap"})
        EXPECT_EQ(nullptr, registry->FindFileHandler(extension)) << extension;

    // A handler someone else registered for an engine extension stays through both.
    Core::GameObjHandler other;
    registry->RegisterFileHandler("obj", &other);
    Core::RegisterFileHandlers();
    EXPECT_EQ(&other, registry->FindFileHandler("obj"));
    EXPECT_NE(nullptr, registry->FindFileHandler("mat"));
    Core::UnregisterFileHandlers();
    EXPECT_EQ(&other, registry->FindFileHandler("obj"));
    EXPECT_EQ(nullptr, registry->FindFileHandler("mat"));
    registry->UnregisterFileHandler("obj", &other);
}

TEST_F(ContentTest, TheTextAfterTheLastPointPicksTheHandler)
{
    writeFile("two.points.obj", TestSupport::WriteSampleObjFile(0x20001));
    writeFile("upper.OBJ", TestSupport::WriteSampleObjFile(0x20001));
    writeFile("nopoint", TestSupport::WriteSampleObjFile(0x20001));
    mount();
    CU::IObjectLoader* const loader = load("two.points.obj");
    ASSERT_NE(nullptr, loader);
    EXPECT_EQ("gameobj", loader->getTypeName());
    EXPECT_EQ("two.points.obj", loader->getFileName());
    loader->Release();
    m_Log.clear();
    EXPECT_EQ(nullptr, load("upper.OBJ"));
    EXPECT_EQ(nullptr, load("nopoint"));
    EXPECT_TRUE(m_Log.lines().empty());
    EXPECT_EQ(nullptr, load("absent.obj"));
    EXPECT_TRUE(m_Log.has("Loading file [absent.obj] failed, file does not exist."));
}

TEST(NameToObjIdTest, NamesTakeIdsInTheOrderMet)
{
    Core::NameToObjId names(Utils::String("Unnamed"));
    EXPECT_EQ(1u, Core::FindObjectIdByName(names, "first"));
    EXPECT_EQ(2u, Core::FindObjectIdByName(names, "second"));
    EXPECT_EQ(1u, Core::FindObjectIdByName(names, "first"));
    EXPECT_EQ(0xFFFFFFFFu, Core::FindObjectIdByName(names, ""));
    EXPECT_EQ(0u, Core::FindObjectIdByName(names, "Unnamed"));
    EXPECT_EQ(3u, Core::FindObjectIdByName(names, "First")); // case counts
    EXPECT_EQ(4u, names.m_nNextId);
}

} // namespace ContentTests
