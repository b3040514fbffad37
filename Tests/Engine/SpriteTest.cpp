#include <gtest/gtest.h>

#include <algorithm>

#include "Component/cu_ComponentService.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "SpriteFixture.h"
#include "TestSupport/LogCapture.h"

namespace {

using namespace Render2DTest;

const Utils::URect<int> WHOLE;

class SpriteTest : public SpriteFixture
{
protected:
    Core::Sprite* MakeSprite(const char* file) { return Keep(Core::Sprite::create(Utils::String(file), WHOLE)); }

    static void ExpectCorners(Core::Sprite* sprite, float x0, float y0, float x1, float y1, const char* what)
    {
        Math::Vector3 c[4];
        sprite->getCorners(c);
        const float xs[4] = {x0, x1, x0, x1};
        const float ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(xs[i], c[i].x) << what << " corner " << i;
            EXPECT_FLOAT_EQ(ys[i], c[i].y) << what << " corner " << i;
            EXPECT_EQ(0.0f, c[i].z) << what << " corner " << i;
        }
    }

    static void ExpectBox(Core::Sprite* sprite, float x0, float y0, float x1, float y1, const char* what)
    {
        EXPECT_EQ(Math::Vector3(x0, y0, 0), sprite->getBoundingBox().getMinimum()) << what;
        EXPECT_EQ(Math::Vector3(x1, y1, 0), sprite->getBoundingBox().getMaximum()) << what;
    }

    // A frame over a picture of the folder, anchor as given.
    static Core::SpriteAnim::FRAME Frame(const char* file, const Math::Vector2& anchor = Math::Vector2(0.5f, 0.5f))
    {
        Core::SpriteAnim::FRAME frame;
        frame.m_pImage = Core::TextureAtlas::getInstance()->GetImage(Utils::String(file), WHOLE);
        frame.m_AnchorPoint = anchor;
        return frame;
    }
};

TEST_F(SpriteTest, ImageScaleGivesTheSameCornersAndBoxInEitherOrder)
{
    Core::Sprite* imageFirst = MakeSprite("img/64x32.tex");
    ASSERT_NE(nullptr, imageFirst);
    ExpectCorners(imageFirst, -32, -16, 32, 16, "unscaled");
    ExpectBox(imageFirst, -32, -16, 32, 16, "unscaled");
    imageFirst->setImageScale(Math::Vector2(2.0f, 1.0f));

    Core::Sprite* scaleFirst = Keep(Core::Sprite::create());
    scaleFirst->setImageScale(Math::Vector2(2.0f, 1.0f));
    scaleFirst->setBaseImage(Utils::String("img/64x32.tex"), WHOLE);

    for (Core::Sprite* sprite : {imageFirst, scaleFirst}) {
        const char* what = sprite == imageFirst ? "image, then scale" : "scale, then image";
        ExpectCorners(sprite, -64, -16, 64, 16, what);
        // The box holds the quad as drawn, so culling and anchoring see its real size.
        ExpectBox(sprite, -64, -16, 64, 16, what);
        EXPECT_NE(0u, sprite->getDirtyBits() & Core::Simple2D::DIRTY_POSITIONS) << what;
        sprite->prepareRender();
        EXPECT_FLOAT_EQ(-64.0f, sprite->getVertices()[0].x) << what;
        EXPECT_FLOAT_EQ(16.0f, sprite->getVertices()[3].y) << what;
    }

    // Anchoring at the minimum corner puts the origin there for the scaled size.
    imageFirst->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
    ExpectCorners(imageFirst, 0, 0, 128, 32, "anchored");

    TestSupport::LogCapture log;
    imageFirst->setImageScale(Math::Vector2(0.0f, 1.0f));
    imageFirst->setImageScale(Math::Vector2(-1.0f, 1.0f));
    EXPECT_EQ(Math::Vector2(2.0f, 1.0f), imageFirst->getImageScale()) << "refused: mirror with the flips";
    ExpectCorners(imageFirst, 0, 0, 128, 32, "after refused scales");
}

TEST_F(SpriteTest, FramesOfTheSameSizeKeepCornersAndOnlyMoveByTheirAnchor)
{
    Core::Sprite* sprite = MakeSprite("img/32x32.tex");
    ASSERT_NE(nullptr, sprite);
    Core::TextureAtlas::IMAGE* other = Core::TextureAtlas::getInstance()->GetImage(Utils::String("img/32x32.tex"), WHOLE);
    sprite->setFrame(other, true, Math::Vector2(0.0f, 0.0f));
    ExpectCorners(sprite, 0, 0, 32, 32, "same size, anchor (0, 0)");
    ExpectBox(sprite, 0, 0, 32, 32, "same size, anchor (0, 0)");
    sprite->showBaseImage();
    ExpectCorners(sprite, -16, -16, 16, 16, "base again");
    EXPECT_TRUE(sprite->isShowingBaseImage());

    // Another size rebuilds the corners around the centre first.
    sprite->showImage(Utils::String("img/8x8.tex"), WHOLE);
    ExpectCorners(sprite, -4, -4, 4, 4, "8 x 8");
    sprite->setBaseAnchorPoint(Math::Vector2(1.0f, 1.0f)); // not on display: nothing moves
    ExpectCorners(sprite, -4, -4, 4, 4, "8 x 8 after the base anchor");
    sprite->showBaseImage();
    ExpectCorners(sprite, -32, -32, 0, 0, "base at its new anchor");
}

TEST_F(SpriteTest, FlipsMirrorTheTextureCoordinatesAndTheDrawnPicture)
{
    Core::Sprite* sprite = Core::Sprite::create(Utils::String("img/64x32.tex"), WHOLE);
    ASSERT_NE(nullptr, sprite);
    Attach("sprite", sprite, Math::Vector3(32.0f, 32.0f, 0.0f));
    EXPECT_FALSE(sprite->isWorldSpace());
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 0);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(8, 32), 255, 0, 0)) << Rgb(Pixel(8, 32));
    EXPECT_TRUE(Near(Pixel(56, 32), 0, 0, 255)) << Rgb(Pixel(56, 32));
    EXPECT_TRUE(Near(Pixel(32, 8), 0, 0, 0)) << "below the quad: " << Rgb(Pixel(32, 8));

    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(1.0f, sprite->getVertices()[0].u);
    EXPECT_FLOAT_EQ(0.0f, sprite->getVertices()[1].u);
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 0);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(8, 32), 0, 0, 255)) << Rgb(Pixel(8, 32));
    EXPECT_TRUE(Near(Pixel(56, 32), 255, 0, 0)) << Rgb(Pixel(56, 32));

    sprite->setFlipY(true);
    EXPECT_FLOAT_EQ(0.0f, sprite->getVertices()[0].v) << "the bottom samples the top row";
    EXPECT_FLOAT_EQ(1.0f, sprite->getVertices()[2].v);
}

TEST_F(SpriteTest, MissingPicturesFallBackToTheShippedStandIn)
{
    TestSupport::LogCapture log;
    Core::Sprite* sprite = MakeSprite("img/none.tex");
    ASSERT_NE(nullptr, sprite);
    ASSERT_NE(nullptr, sprite->getBaseImage());
    EXPECT_EQ(Utils::String("core/image_missing.tex"), sprite->getBaseImage()->m_FileName);
    EXPECT_EQ(sprite->getBaseImage(), sprite->getImage());
    ExpectCorners(sprite, -8, -8, 8, 8, "the 16 x 16 stand-in");
    EXPECT_EQ(Utils::String("img/none.tex"), sprite->getFileName());

    EXPECT_EQ(nullptr, Core::Sprite::create(Utils::String(), WHOLE));
    EXPECT_EQ(nullptr, Core::Sprite::create(Utils::String("npc/none.sprt"), WHOLE)) << "no loader for the file";

    // Reloading by file name: empty refused, the same name kept, a new one shown.
    EXPECT_FALSE(sprite->setFileName(Utils::String()));
    EXPECT_TRUE(sprite->setFileName(Utils::String("img/none.tex")));
    EXPECT_TRUE(sprite->setFileName(Utils::String("img/8x8.tex")));
    EXPECT_EQ(Utils::String("img/8x8.tex"), sprite->getBaseImage()->m_FileName);
    ExpectCorners(sprite, -4, -4, 4, 4, "reloaded");
}

TEST_F(SpriteTest, TheShippedStandInIsAMagentaCheckerboard)
{
    Core::Sprite* sprite = Core::Sprite::create(Utils::String("core/image_missing.tex"), WHOLE);
    ASSERT_NE(nullptr, sprite);
    Attach("missing", sprite, Math::Vector3(8.0f, 8.0f, 0.0f));
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 0);
    EndFrame();
    // Cells of 4 pixels, magenta at the top-left, so black at the bottom-left.
    EXPECT_TRUE(Near(Pixel(1, 14), 255, 0, 255)) << Rgb(Pixel(1, 14));
    EXPECT_TRUE(Near(Pixel(1, 1), 0, 0, 0)) << Rgb(Pixel(1, 1));
    EXPECT_TRUE(Near(Pixel(5, 1), 255, 0, 255)) << Rgb(Pixel(5, 1));
    EXPECT_TRUE(Near(Pixel(5, 5), 0, 0, 0)) << Rgb(Pixel(5, 5));
    EXPECT_TRUE(Near(Pixel(20, 20), 0, 0, 0)) << "outside: " << Rgb(Pixel(20, 20));
}

TEST_F(SpriteTest, TextureAreaRebuildsTheCornersAndKeepsTheAnchor)
{
    Core::Sprite* sprite = MakeSprite("img/64x32.tex");
    sprite->setAnchorPoint(Math::Vector2(0.0f, 0.0f));
    sprite->setTextureArea(Utils::URect<int>(0, 0, 32, 16));
    ExpectCorners(sprite, 0, 0, 32, 16, "left quarter");
    EXPECT_FLOAT_EQ(0.5f, sprite->getVertices()[1].u);
    EXPECT_FLOAT_EQ(0.5f, sprite->getVertices()[0].v);
}

TEST_F(SpriteTest, AnimationAdvancesOneFramePerIntervalAndWraps)
{
    struct Case
    {
        bool loop;
        int frames[7]; // frame index after each of seven ticks
    };
    const Case cases[] = {
        {true, {1, 2, 0, 1, 2, 0, 1}},
        {false, {1, 2, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        Core::Sprite* sprite = MakeSprite("img/32x32.tex");
        std::vector<Core::SpriteAnim::FRAME> frames = {Frame("img/8x8.tex"), Frame("img/16x16.tex"),
                                                       Frame("img/32x32.tex", Math::Vector2(0.0f, 0.0f))};
        const Core::TextureAtlas::IMAGE* images[3] = {frames[0].m_pImage, frames[1].m_pImage, frames[2].m_pImage};
        Core::SpriteAnim* anim = Core::SpriteAnim::alloc(frames, 0.25f);
        ASSERT_NE(nullptr, anim);
        EXPECT_FLOAT_EQ(0.75f, anim->getEndTime());
        anim->setName(Utils::String("walk"));
        ASSERT_TRUE(sprite->addAnimation(anim)); // the sprite's child list takes it over
        sprite->playAnimation(Utils::String("walk"), c.loop);
        EXPECT_EQ(anim, sprite->getCurrentSpriteAnim());
        EXPECT_EQ(images[0], sprite->getImage()) << "the target shows the current frame";
        ExpectCorners(sprite, -4, -4, 4, 4, "frame 0");
        for (int tick = 0; tick < 7; ++tick) {
            anim->tick(0.25f);
            EXPECT_EQ(images[c.frames[tick]], sprite->getImage()) << "loop " << c.loop << " tick " << tick;
        }
        EXPECT_EQ(!c.loop, anim->isFinished());
        if (!c.loop)
            ExpectCorners(sprite, 0, 0, 32, 32, "the last frame at its anchor");
        sprite->stopAnimation(anim);
        EXPECT_EQ(nullptr, sprite->getCurrentSpriteAnim());
    }
}

TEST_F(SpriteTest, ALongTickStepsOneFrameAndAnotherAnimationTakesOver)
{
    Core::Sprite* sprite = MakeSprite("img/32x32.tex");
    Core::SpriteAnim* first = Core::SpriteAnim::alloc({Frame("img/8x8.tex"), Frame("img/16x16.tex"), Frame("img/8x8.tex")}, 0.1f);
    Core::SpriteAnim* second = Core::SpriteAnim::alloc({Frame("img/64x32.tex")}, 0.1f);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_FLOAT_EQ(0.3f, first->getEndTime());
    first->setName(Utils::String("a"));
    second->setName(Utils::String("b"));
    sprite->addAnimation(first);
    sprite->addAnimation(second);
    sprite->playAnimation(Utils::String("a"), true);
    first->tick(0.25f);
    EXPECT_EQ(1u, first->getCurrentFrameIndex()) << "one frame a tick";
    first->setFPS(0.1f);
    EXPECT_EQ(1u, first->getCurrentFrameIndex()) << "the same interval restarts nothing";

    sprite->playAnimation(Utils::String("b"), true);
    EXPECT_EQ(second, sprite->getCurrentSpriteAnim());
    EXPECT_FALSE(sprite->isAnimationRunning(first));
    ExpectCorners(sprite, -32, -16, 32, 16, "the other animation's frame");

    // Reloading removes the animations and their frames leave the display.
    EXPECT_TRUE(sprite->setFileName(Utils::String("img/16x16.tex")));
    EXPECT_EQ(nullptr, sprite->getCurrentSpriteAnim());
    EXPECT_TRUE(sprite->getRegistry().empty());
    EXPECT_EQ(sprite->getBaseImage(), sprite->getImage());
}

TEST_F(SpriteTest, EmptyFrameListsAreRefused)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, Core::SpriteAnim::alloc({}, 0.1f));
    EXPECT_TRUE(log.contains("SpriteAnim::alloc: Empty frames passed."));
    Core::SpriteAnim* anim = Core::SpriteAnim::alloc({Frame("img/8x8.tex")}, 0.1f);
    anim->SetFrames({});
    EXPECT_TRUE(log.contains("SpriteAnim::SetFrames: Empty frames Passed."));
    EXPECT_EQ(1u, anim->getFrames().size());
    anim->Release();
}

TEST_F(SpriteTest, AtlasFramesAreDrawnInWorldSpaceAndFlipRotatedCoordinates)
{
    // An image of an atlas stored turned: the sprite only shows it, the atlas keeps it.
    Core::TextureAtlas::IMAGE atlasImage;
    atlasImage.m_FileName = "hero_idle";
    atlasImage.m_Area = Utils::URect<int>(0, 0, 8, 8);
    const float uv[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    std::copy(uv, uv + 4, atlasImage.m_UV);
    atlasImage.m_bRotated = true;
    Core::TextureAtlas::ATLAS atlas;
    atlasImage.m_pAtlas = &atlas;
    atlasImage.m_pTexture = m_pWhite;

    Core::Sprite* sprite = Core::Sprite::create();
    Core::Node* node = Attach("hero", sprite, Math::Vector3(20.0f, 30.0f, 0.0f));
    sprite->setFrame(&atlasImage, false, Math::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(sprite->isWorldSpace());
    sprite->prepareRender();
    EXPECT_FLOAT_EQ(16.0f, sprite->getVertices()[0].x) << "the node's matrix applied";
    EXPECT_FLOAT_EQ(26.0f, sprite->getVertices()[0].y);
    EXPECT_FLOAT_EQ(24.0f, sprite->getVertices()[3].x);
    node->setPosition(Math::Vector3(40.0f, 30.0f, 0.0f));
    sprite->notifyMoved();
    sprite->prepareRender();
    EXPECT_FLOAT_EQ(36.0f, sprite->getVertices()[0].x) << "a move recomputes the positions";

    // Flip X of a turned image swaps the v values, not the u values.
    sprite->setFlipX(true);
    const Core::Simple2D::Vertex* v = sprite->getVertices();
    EXPECT_FLOAT_EQ(0.25f, v[0].u);
    EXPECT_FLOAT_EQ(1.0f, v[0].v);
    EXPECT_FLOAT_EQ(0.5f, v[1].v);
    sprite->setTextureArea(Utils::URect<int>(0, 0, 4, 4));
    EXPECT_EQ(Utils::URect<int>(0, 0, 8, 8), sprite->getTextureArea()) << "atlas images keep their area";
    m_pRoot->removeAllChildren(); // the sprite goes before the image it shows
}

TEST_F(SpriteTest, MadeByClassNameWithStoredValues)
{
    Core::RegisterEngineClasses();
    CU::Component* made = CU::ComponentService::getInstance()->CreateObject("Core.Sprite");
    Core::Sprite* sprite = dynamic_cast<Core::Sprite*>(made);
    ASSERT_NE(nullptr, sprite);
    Keep(sprite);
    EXPECT_EQ(4u, sprite->getVertexCount());
    EXPECT_TRUE(made->isKindOf(Utils::String("Core.Simple2D")));
}

} // namespace
