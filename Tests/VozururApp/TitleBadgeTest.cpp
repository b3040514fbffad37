// The title as it opens: the badge with the count of more games lies on none
// of the title's buttons, so it covers no word.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/core_Entity.h"
#include "Engine/UI/core_FuiControl.h"

#include "PlayedProgram.h"

namespace {

using ShippedGame::PlayedProgram;

class TitleBadge : public PlayedProgram
{
};

} // namespace

TEST_F(TitleBadge, LiesOnNoButton)
{
    ASSERT_TRUE(FramesUntil([] { return SceneName() == "main" && Window("MainWindow"); }));
    Frames(60);
    Core::FuiWindow* const title = Window("MainWindow");
    const Core::Node* const badge = title->GetControl(Utils::String("zzmore"));
    ASSERT_NE(nullptr, badge);
    ASSERT_NE(nullptr, badge->getAttachedObject());
    // A world rectangle keeps its smallest y in top.
    const Utils::URect<float> shown = badge->getAttachedObject()->getWorldRect();
    ASSERT_GT(shown.right - shown.left, 5.0f) << "the count is laid out";
    for (const char* name : {"gamestart", "setting", "moregame"}) {
        const Core::FuiControl* const button = dynamic_cast<Core::FuiControl*>(title->GetControl(Utils::String(name)));
        ASSERT_NE(nullptr, button) << name;
        const Core::FuiRect& rect = button->GetScreenRect();
        const bool bOverlap = shown.left < rect.right && rect.left < shown.right && shown.top < rect.top &&
                              rect.bottom < shown.bottom;
        EXPECT_FALSE(bOverlap) << "the badge at " << shown.left << ".." << shown.right << " x " << shown.top << ".."
                               << shown.bottom << " lies on " << name << " at " << rect.left << ".." << rect.right
                               << " x " << rect.bottom << ".." << rect.top;
    }
}
