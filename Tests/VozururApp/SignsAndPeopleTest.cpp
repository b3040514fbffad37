// The help boards of the first stage and the people of the town as a player
// meets them: walking up to each opens its bubble, whose words fit inside it,
// and the hero standing there is drawn over the board or the person (read
// back from the screen). Every bubble the game ships fits its words too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Visual2D/core_TextLabel.h"

#include "ChosenStage.h"

namespace {

using ShippedGame::ChosenStage;
using ShippedGame::Rgb;

// The hero's tunic, where its body is widest (role/warrior/hero_stand.texsrc).
const Rgb TUNIC{0x2f, 0x5f, 0xcf};
// Its middle above the feet: rows 8 to 13 of 24, drawn twice the size.
const float TUNIC_HEIGHT = 26.0f;

struct Bubble
{
    Core::Entity* frame = nullptr;
    Core::TextLabel* text = nullptr;
};

// The bubble's frame and words, as its object file names them.
Bubble PartsOf(const Core::GameObject* bubble)
{
    Bubble parts;
    const Core::Node* const frame = bubble ? bubble->findNode(Utils::String("frame")) : nullptr;
    const Core::Node* const text = bubble ? bubble->findNode(Utils::String("text")) : nullptr;
    parts.frame = frame ? frame->getAttachedObject() : nullptr;
    parts.text = text ? dynamic_cast<Core::TextLabel*>(text->getAttachedObject()) : nullptr;
    return parts;
}

// The words lie within the frame's body (its lowest quarter is the tail).
void ExpectWordsInside(const Bubble& bubble, const std::string& what)
{
    ASSERT_NE(nullptr, bubble.frame) << what;
    ASSERT_NE(nullptr, bubble.text) << what;
    const Utils::URect<float> frame = bubble.frame->getWorldRect();
    const Utils::URect<float> text = bubble.text->getWorldRect();
    const float fBody = frame.top + (frame.bottom - frame.top) / 4.0f;
    ASSERT_GT(text.right - text.left, 0.0f) << what << ": no words laid out";
    EXPECT_GE(text.left, frame.left) << what << ": \"" << bubble.text->getString().c_str() << "\"";
    EXPECT_LE(text.right, frame.right) << what << ": \"" << bubble.text->getString().c_str() << "\"";
    EXPECT_GE(text.top, fBody) << what;
    EXPECT_LE(text.bottom, frame.bottom) << what;
}

class SignsAndPeople : public ChosenStage
{
protected:
    // The signs of the stage now shown (the level's game objects with a sign
    // component), from left to right.
    static std::vector<Core::GameObject*> Signs()
    {
        std::vector<Core::GameObject*> signs;
        Core::Node* const root = ObjectLayerRoot();
        for (CU::Component* child : root ? root->getChildren() : std::vector<CU::Component*>()) {
            Core::GameObject* const object = dynamic_cast<Core::GameObject*>(child);
            if (object && object->findComponent(Utils::String("Vozurur.Sign"), false))
                signs.push_back(object);
        }
        std::sort(signs.begin(), signs.end(), [](Core::GameObject* a, Core::GameObject* b) {
            return a->getPosition().x < b->getPosition().x;
        });
        return signs;
    }

    bool WalkTo(float fMark)
    {
        const bool bRight = fMark > HeroAt().x;
        const SDL_Scancode key = bRight ? SDL_SCANCODE_D : SDL_SCANCODE_A;
        KeyDown(key);
        const bool bThere = FramesUntil([&] { return bRight ? HeroAt().x >= fMark : HeroAt().x <= fMark; });
        KeyUp(key);
        return bThere;
    }

    // Walks up to each sign: its bubble opens with its words inside, and the
    // hero is drawn over the sign.
    void MeetEach(const std::vector<Core::GameObject*>& signs, const char* where)
    {
        for (Core::GameObject* sign : signs) {
            const float fX = sign->getPosition().x;
            const std::string what = std::string(where) + " sign at " + std::to_string(int(fX));
            ASSERT_TRUE(WalkTo(fX)) << what << ", hero at " << HeroAt().x;
            ASSERT_TRUE(FramesUntil([] { return HeroState() == "idle"; }, 120)) << what;
            Frames(30); // the bubble pops open in 0.15 s

            const Core::Node* const label = sign->findNode(Utils::String("lable"));
            ASSERT_NE(nullptr, label) << what;
            const Core::GameObject* const bubble =
                dynamic_cast<Core::GameObject*>(label->getChild(Utils::String("help")));
            ASSERT_NE(nullptr, bubble) << what << ": the bubble opened";
            ExpectWordsInside(PartsOf(bubble), what);

            ASSERT_TRUE(GrabScreen());
            const Math::Vector3 hero = HeroAt();
            const Rgb seen = m_Screen.AtWorld(Map(), Math::Vector3(hero.x, hero.y + TUNIC_HEIGHT, 0.0f));
            EXPECT_LE(seen.DistanceTo(TUNIC), 40) << what << ": the hero's tunic is covered, " << seen.Text();
        }
    }
};

} // namespace

TEST_F(SignsAndPeople, OnTheFirstStageTheBoardsBubblesFitAndTheHeroIsInFront)
{
    // A first launch: the intro, then the first stage.
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    TapKey(SDL_SCANCODE_K);
    ASSERT_TRUE(FramesUntil([] { return Vozurur::AMode::getInstance()->m_nLivingMonsters == 0; }, 120));
    const std::vector<Core::GameObject*> signs = Signs();
    ASSERT_EQ(2u, signs.size());
    MeetEach(signs, "stage 1");
}

TEST_F(SignsAndPeople, InTheTownThePeoplesBubblesFitAndTheHeroIsInFront)
{
    ASSERT_NO_FATAL_FAILURE(SaveProgressTo(0, false));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
    std::vector<Core::GameObject*> people = Signs();
    ASSERT_EQ(3u, people.size());
    // The hero starts at the right: the people from right to left.
    std::reverse(people.begin(), people.end());
    MeetEach(people, "town");
}

TEST_F(SignsAndPeople, EveryShippedBubbleFitsItsWords)
{
    ASSERT_NO_FATAL_FAILURE(SaveProgressTo(0, false));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
    std::vector<std::string> files;
    for (int i = 1; i <= 10; ++i)
        files.push_back("object/what/help" + std::to_string(i) + ".obj");
    for (int i = 1; i <= 3; ++i)
        files.push_back("object/what/npc" + std::to_string(i) + ".obj");
    for (const std::string& file : files) {
        Core::GameObject* const bubble = Core::GameObject::createFromFile(Utils::String("help"), Utils::String(file.c_str()));
        ASSERT_NE(nullptr, bubble) << file;
        ExpectWordsInside(PartsOf(bubble), file);
        bubble->Release();
    }
}
