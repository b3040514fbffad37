// The help boards of the first stage and the people of the town as a player
// meets them: walking up to each opens its bubble, whose words fit inside it
// and are the chosen language's, whose dark edge (or light fill) stands out
// from the ground around it, read back from the screen, on the first stage of
// the first and of the last chapter (white ground), normal and nightmare; the
// hero standing there is drawn over the board or the person. The first
// stage's boards teach walking, the spikes and the door. Every bubble the
// game ships fits its words in every language of the language table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Core/core_LanguagePack.h"

#include "ChosenLanguage.h"
#include "ChosenStage.h"

namespace {

using ShippedGame::ChosenStage;
using ShippedGame::Rgb;

// The hero's tunic, where its body is widest (role/warrior/hero_stand.texsrc).
const Rgb TUNIC{0x2f, 0x5f, 0xcf};
// Its middle above the feet: rows 8 to 13 of 24, drawn twice the size.
const float TUNIC_HEIGHT = 26.0f;
// The first stage's spike floor, jumped over from before it.
const float SPIKES_LEFT = 1408.0f;
const float SPIKES_RIGHT = 1504.0f;
// How much a channel must differ for the eye to tell two colours apart at once.
const int STANDS_OUT = 80;

struct Bubble
{
    Core::Entity* frame = nullptr; // the middle, stretched under the words
    Core::Entity* left = nullptr;  // the end with the tail
    std::vector<Core::TextLabel*> texts;
};

// The bubble's frame and lines of words ("text", "text2"...), as its object
// file names them.
Bubble PartsOf(const Core::GameObject* bubble)
{
    Bubble parts;
    if (!bubble)
        return parts;
    const Core::Node* const frame = bubble->findNode(Utils::String("frame"));
    const Core::Node* const left = bubble->findNode(Utils::String("frame-l"));
    parts.frame = frame ? frame->getAttachedObject() : nullptr;
    parts.left = left ? left->getAttachedObject() : nullptr;
    for (const char* name : {"text", "text2", "text3"}) {
        const Core::Node* const text = bubble->findNode(Utils::String(name));
        if (Core::TextLabel* const label = text ? dynamic_cast<Core::TextLabel*>(text->getAttachedObject()) : nullptr)
            parts.texts.push_back(label);
    }
    return parts;
}

// Every line lies within the frame's body (its lowest quarter is the tail)
// and shows its language key's text in the language now chosen.
void ExpectWordsInsideInTheLanguage(const Bubble& bubble, const std::string& what)
{
    ASSERT_NE(nullptr, bubble.frame) << what;
    ASSERT_FALSE(bubble.texts.empty()) << what;
    const Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    const Utils::URect<float> frame = bubble.frame->getWorldRect();
    const float fBody = frame.top + (frame.bottom - frame.top) / 4.0f;
    for (Core::TextLabel* const label : bubble.texts) {
        const std::string words = label->getShownText().c_str();
        const std::string line = what + ": \"" + words + "\"";
        ASSERT_FALSE(label->getLangTag().empty()) << line << " has no language key";
        const std::string wanted = pack->GetString(label->getLangTag()).c_str();
        EXPECT_FALSE(wanted.empty()) << line << ": no row \"" << label->getLangTag().c_str() << "\" in "
                                     << pack->getLanguageName().c_str();
        EXPECT_EQ(wanted, words) << line;
        const Utils::URect<float> text = label->getWorldRect();
        ASSERT_GT(text.right - text.left, 0.0f) << line << ": no words laid out";
        EXPECT_GE(text.left, frame.left) << line;
        EXPECT_LE(text.right, frame.right) << line;
        EXPECT_GE(text.top, fBody) << line;
        EXPECT_LE(text.bottom, frame.bottom) << line;
    }
}

template <class Stage> class SignsAndPeopleOf : public Stage
{
protected:
    // The signs of the stage now shown (the level's game objects with a sign
    // component), from left to right.
    static std::vector<Core::GameObject*> Signs()
    {
        std::vector<Core::GameObject*> signs;
        Core::Node* const root = Stage::ObjectLayerRoot();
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

    // Walks to the mark, over the first stage's spikes with a jump when they
    // lie on the way (the town has none there).
    bool GoTo(float fMark)
    {
        if (Stage::SceneName() == "customs" && this->HeroAt().x < SPIKES_LEFT && fMark > SPIKES_RIGHT) {
            if (!this->WalkTo(SPIKES_LEFT - 40.0f) || !this->Jump(20, 1))
                return false;
        }
        return this->WalkTo(fMark);
    }

    // Walks up to each sign: its bubble opens with its words inside, in the
    // language chosen, standing out from the ground, and the hero is drawn
    // over the sign.
    void MeetEach(const std::vector<Core::GameObject*>& signs, const std::string& where)
    {
        for (Core::GameObject* sign : signs) {
            const float fX = sign->getPosition().x;
            const std::string what = where + " sign at " + std::to_string(int(fX));
            ASSERT_TRUE(GoTo(fX)) << what << ", hero at " << this->HeroAt().x;
            ASSERT_TRUE(this->FramesUntil([] { return Stage::HeroState() == "idle"; }, 120)) << what;
            this->Frames(30); // the bubble pops open in 0.15 s

            const Core::Node* const label = sign->findNode(Utils::String("lable"));
            ASSERT_NE(nullptr, label) << what;
            const Core::GameObject* const bubble =
                dynamic_cast<Core::GameObject*>(label->getChild(Utils::String("help")));
            ASSERT_NE(nullptr, bubble) << what << ": the bubble opened";
            const Bubble parts = PartsOf(bubble);
            ExpectWordsInsideInTheLanguage(parts, what);
            m_Seen.push_back(parts.texts.front()->getLangTag().c_str());

            ASSERT_TRUE(this->GrabScreen());
            const Math::Vector3 hero = this->HeroAt();
            const Rgb seen = this->m_Screen.AtWorld(this->Map(), Math::Vector3(hero.x, hero.y + TUNIC_HEIGHT, 0.0f));
            EXPECT_LE(seen.DistanceTo(TUNIC), 40) << what << ": the hero's tunic is covered, " << seen.Text();
            ExpectEdgeStandsOut(parts, what);
        }
    }

    // Across the bubble's left end at the middle of its body: the ground just
    // outside, the dark edge (a column 3 units wide) and the fill inside. The
    // edge stands out from the fill, and the edge or the fill from the ground.
    void ExpectEdgeStandsOut(const Bubble& bubble, const std::string& what)
    {
        ASSERT_NE(nullptr, bubble.left) << what;
        const Utils::URect<float> end = bubble.left->getWorldRect();
        const float y = end.top + (end.bottom - end.top) * 0.625f;
        const Rgb ground = this->m_Screen.AtWorld(this->Map(), Math::Vector3(end.left - 6.0f, y, 0.0f));
        const Rgb edge = this->m_Screen.AtWorld(this->Map(), Math::Vector3(end.left + 1.5f, y, 0.0f));
        const Rgb fill = this->m_Screen.AtWorld(this->Map(), Math::Vector3(end.left + 12.0f, y, 0.0f));
        EXPECT_GE(edge.DistanceTo(fill), STANDS_OUT) << what << ": edge " << edge.Text() << ", fill " << fill.Text();
        EXPECT_GE(std::max(edge.DistanceTo(ground), fill.DistanceTo(ground)), STANDS_OUT)
            << what << ": ground " << ground.Text() << ", edge " << edge.Text() << ", fill " << fill.Text();
    }

    std::vector<std::string> m_Seen; // the language keys of the bubbles met, in turn
};

using SignsAndPeople = SignsAndPeopleOf<ShippedGame::WithChosenLanguage<ChosenStage>>;

} // namespace

TEST_F(SignsAndPeople, OnTheFirstStageInChineseTheBoardsTeachWalkingTheSpikesAndTheDoor)
{
    // A first launch, Chinese chosen in the title's options: the intro, then the first stage.
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(ChooseLanguageOnTheTitle(ShippedGame::CHINESE_NAME));
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    TapKey(SDL_SCANCODE_K);
    ASSERT_TRUE(FramesUntil([] { return Vozurur::AMode::getInstance()->m_nLivingMonsters == 0; }, 120));
    const std::vector<Core::GameObject*> signs = Signs();
    ASSERT_EQ(3u, signs.size());
    MeetEach(signs, "stage 1");
    // Walking, the spikes, and the door: with the key, attack it (J, or the pad's sword).
    EXPECT_EQ((std::vector<std::string>{"help1", "help7", "help4"}), m_Seen);
    const std::string door = Core::LanguagePack::getInstance()->GetString(Utils::String("help4-2")).c_str();
    EXPECT_NE(std::string::npos, door.find('J')) << door;
}

TEST_F(SignsAndPeople, InTheTownThePeoplesBubblesFitAndTheHeroIsInFrontInEitherLanguage)
{
    for (const char* language : {ShippedGame::ENGLISH_NAME, ShippedGame::CHINESE_NAME}) {
        SCOPED_TRACE(language);
        Exit();
        ASSERT_NO_FATAL_FAILURE(SaveProgressTo(0, false));
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_NO_FATAL_FAILURE(ChooseLanguageOnTheTitle(language));
        ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
        std::vector<Core::GameObject*> people = Signs();
        ASSERT_EQ(3u, people.size());
        // The hero starts at the right: the people from right to left.
        std::reverse(people.begin(), people.end());
        MeetEach(people, std::string("town, ") + language);
    }
}

// The last chapter's ground is white: the bubble's edge shows there, in the
// normal and in the nightmare mode.
TEST_F(SignsAndPeople, OnTheLastChaptersWhiteGroundTheBubbleStandsOutNormalAndNightmare)
{
    for (const bool bNormal : {true, false}) {
        SCOPED_TRACE(bNormal ? "normal" : "nightmare");
        Exit();
        ShippedGame::SavedGame game = ProgressTo(6, false);
        game.bNormal = bNormal;
        ASSERT_NO_FATAL_FAILURE(PlayStage(game, 6, 0));
        TapKey(SDL_SCANCODE_K);
        ASSERT_TRUE(FramesUntil([] { return Vozurur::AMode::getInstance()->m_nLivingMonsters == 0; }, 120));
        const std::vector<Core::GameObject*> signs = Signs();
        ASSERT_FALSE(signs.empty());
        MeetEach({signs.front()}, bNormal ? "chapter 7" : "chapter 7, nightmare");
    }
}

TEST_F(SignsAndPeople, EveryShippedBubbleFitsItsWordsInEveryLanguageOfTheTable)
{
    ASSERT_NO_FATAL_FAILURE(SaveProgressTo(0, false));
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheTown());
    std::vector<std::string> files;
    for (int i = 1; i <= 10; ++i)
        files.push_back("object/what/help" + std::to_string(i) + ".obj");
    for (int i = 1; i <= 3; ++i)
        files.push_back("object/what/npc" + std::to_string(i) + ".obj");
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    std::vector<std::string> languages;
    for (u32 nLanguage = 0; nLanguage < Core::LanguagePack::LANGUAGE_COUNT; ++nLanguage) {
        if (pack->getColumn(nLanguage) < 0)
            continue;
        ASSERT_EQ(0u, pack->Load(nLanguage));
        languages.push_back(pack->getLanguageName().c_str());
        for (const std::string& file : files) {
            Core::GameObject* const bubble =
                Core::GameObject::createFromFile(Utils::String("help"), Utils::String(file.c_str()));
            ASSERT_NE(nullptr, bubble) << file;
            ExpectWordsInsideInTheLanguage(PartsOf(bubble), file + " in " + languages.back());
            bubble->Release();
        }
    }
    EXPECT_EQ((std::vector<std::string>{"English", "Français", "Español", "简体中文"}), languages);
    pack->Load(0);
}
