#include <gtest/gtest.h>

#include <cstring>

#include "Component/cu_Class.h"
#include "Engine/Geometry/core_CpuSkinning.h"
#include "Engine/Geometry/core_GeomEntity.h"
#include "TestSupport/AssertRecorder.h"
#include "Tier0/Math/math_Matrix4.h"

namespace {

// One vertex's blend record: k slot bytes then k weights.
std::vector<u8> BlendRecord(const std::vector<u8>& slots, const std::vector<float>& weights)
{
    std::vector<u8> record(slots);
    record.resize(slots.size() + 4 * weights.size());
    std::memcpy(record.data() + slots.size(), weights.data(), 4 * weights.size());
    return record;
}

TEST(CpuSkinning, TheModeFollowsTheLimitsOfTheGpuPath)
{
    struct Case
    {
        u32 bones, influences;
        bool forced;
        u32 mode;
    } const cases[] = {
        {0, 4, false, Core::SKINNING_NONE}, {0, 8, true, Core::SKINNING_NONE},
        {1, 4, false, Core::SKINNING_GPU},  {32, 4, false, Core::SKINNING_GPU},
        {33, 4, false, Core::SKINNING_CPU}, {24, 8, false, Core::SKINNING_CPU},
        {2, 4, true, Core::SKINNING_CPU},   {300, 4, false, Core::SKINNING_CPU},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mode, Core::ChooseSkinningMode(c.bones, c.influences, c.forced))
            << c.bones << " bones, " << c.influences << " influences, forced " << c.forced;
}

TEST(CpuSkinning, TheFirstZeroWeightEndsTheVertex)
{
    const Math::Matrix4 palette[3] = {Math::Matrix4::getTrans(1, 0, 0), Math::Matrix4::getTrans(0, 10, 0),
                                      Math::Matrix4::getTrans(0, 0, 100)};
    const float bind[6] = {1, 2, 3, 0, 1, 0};
    const std::vector<u8> blend = BlendRecord({0, 1, 0, 2}, {0.7f, 0.3f, 0.0f, 0.5f});
    Core::SkinSource source;
    source.m_pPositionsNormals = bind;
    source.m_pBlendData = blend.data();
    source.m_nVertices = 1;
    source.m_nInfluences = 4;
    float out[6];
    Core::SkinVertices(source, palette, 3, out);
    EXPECT_FLOAT_EQ(1.7f, out[0]);
    EXPECT_FLOAT_EQ(5.0f, out[1]);
    EXPECT_FLOAT_EQ(3.0f, out[2]) << "bone 2's weight after the zero is not used";
    EXPECT_FLOAT_EQ(0.0f, out[3]);
    EXPECT_FLOAT_EQ(1.0f, out[4]) << "translations leave normals alone";
    EXPECT_FLOAT_EQ(0.0f, out[5]);
}

TEST(CpuSkinning, PositionsTakeTheWDivideAndNormalsTheUpperThreeByThree)
{
    Math::Matrix4 projective = Math::Matrix4::getScale(2, 2, 2);
    projective.m[3][3] = 2.0f; // w = 2 halves the position back
    projective.m[0][3] = 4.0f;
    Math::Matrix4 palette[2] = {projective, Math::Matrix4::IDENTITY};
    const float bind[12] = {1, 1, 1, 0, 0, 1, /* second vertex */ 3, 0, 0, 1, 0, 0};
    std::vector<u8> blend = BlendRecord({0, 0, 0, 0}, {1, 0, 0, 0});
    const std::vector<u8> second = BlendRecord({0, 7, 0, 0}, {0.5f, 0.5f, 0, 0}); // slot 7: no such bone
    blend.insert(blend.end(), second.begin(), second.end());
    Core::SkinSource source;
    source.m_pPositionsNormals = bind;
    source.m_pBlendData = blend.data();
    source.m_nVertices = 2;
    source.m_nInfluences = 4;
    float out[12];
    Core::SkinVertices(source, palette, 2, out);
    EXPECT_FLOAT_EQ(3.0f, out[0]); // (2 + 4) / 2
    EXPECT_FLOAT_EQ(1.0f, out[1]);
    EXPECT_FLOAT_EQ(1.0f, out[2]);
    EXPECT_FLOAT_EQ(2.0f, out[5]) << "normals are not divided nor renormalised";
    EXPECT_FLOAT_EQ(0.5f * (6.0f + 4.0f) / 2.0f, out[6]) << "the slot past the bones adds nothing";
    EXPECT_FLOAT_EQ(1.0f, out[9]);
}

// A geometry entity of its own, as models and particle systems are.
class TestGeomEntity : public Core::GeomEntity
{
public:
    void SetBox(const Math::AABB& box) { m_LocalBox = box; }
};

TEST(GeomEntity, IsACullableEntityWithANullBoxAndNoRenderables)
{
    TestGeomEntity* entity = new TestGeomEntity();
    ASSERT_NE(nullptr, entity->getClass());
    EXPECT_EQ("Core.GeomEntity", entity->getClass()->getName());
    EXPECT_TRUE(entity->getClass()->isKindOf("Core.Entity"));
    EXPECT_TRUE(entity->isCullable());
    EXPECT_TRUE(entity->getBoundingBox().isNull());
    EXPECT_EQ(0u, entity->GetRenderableCount());
    entity->SetBox(Math::AABB(Math::Vector3(-1, -2, -3), Math::Vector3(1, 2, 3)));
    EXPECT_TRUE(entity->getWorldBoundingBox().isFinite());
    {
        TestSupport::AssertRecorder asserts;
        EXPECT_EQ(nullptr, entity->GetRenderable(0));
        EXPECT_TRUE(asserts.saw("ind < m_Renderables.size()"));
    }
    entity->Release();
}

} // namespace
