// The title as it opens: none of its twinkling stars lies over the game's name.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/core_Entity.h"

#include "PlayedProgram.h"

namespace {

using ShippedGame::PlayedProgram;

class TitleStars : public PlayedProgram
{
};

bool Overlap(const Utils::URect<float>& a, const Utils::URect<float>& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST_F(TitleStars, StayOffTheGamesName)
{
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "main" && Window("MainWindow"); }));
    Frames(60);
    Core::FuiWindow* const title = Window("MainWindow");
    const Core::Node* const name = title->GetControl(Utils::String("title"));
    ASSERT_NE(nullptr, name);
    const Utils::URect<float> nameRect = name->getAttachedObject()->getWorldRect();
    ASSERT_GT(nameRect.right - nameRect.left, 100.0f) << "the name is laid out";
    for (int i = 1; i <= 24; ++i) {
        const std::string star = "bg-" + std::to_string(i);
        const Core::Node* const node = title->GetControl(Utils::String(star.c_str()));
        ASSERT_NE(nullptr, node) << star;
        ASSERT_NE(nullptr, node->getAttachedObject()) << star;
        const Utils::URect<float> starRect = node->getAttachedObject()->getWorldRect();
        EXPECT_FALSE(Overlap(starRect, nameRect))
            << star << " at " << starRect.left << ".." << starRect.right << " x " << starRect.top << ".."
            << starRect.bottom << " over the name at " << nameRect.left << ".." << nameRect.right << " x "
            << nameRect.top << ".." << nameRect.bottom;
    }
}
