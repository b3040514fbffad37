// The help boards of the first stage and the people of the town as a player
// meets them: walking up to each opens its bubble, whose words fit inside it
// and are the chosen language's, whose dark edge (or light fill) stands out
// from the ground around it, read back from the screen, on the first stage of
// the first and of the last chapter (white ground), normal and nightmare; the
// hero standing there is drawn over the board or the person. The first
// stage's boards teach walking, the spikes and the door. Every bubble the
// game ships fits its words in every language of the language table, and
// the door board's bubble, which would run past the screen's right edge,
// lies wholly on the screen in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Settings.h"

#include "ChosenLanguage.h"
#include "ChosenStage.h"
#include "ReactionDelay.h"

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
// The bubble's dark edge (object/what/bubble_r.texsrc): its right end's last
// column of 8, drawn three times as wide, down the body's rows 2 to 9 of 16,
// drawn four times as tall.
const Rgb BUBBLE_EDGE{0x3a, 0x2c, 0x24};
const float EDGE_WIDTH = 3.0f;
const float EDGE_MIDDLE = (16.0f - 6.0f) * 4.0f; // above the end's foot
// How far before a board a reader starts stepping up to it, in steps of a
// few frames' walk.
const float READING_APPROACH = 120.0f;
const int READING_STEPS = 60;
const int STEP_FRAMES = 4;

struct Bubble
{
    Core::Entity* frame = nullptr; // the middle, stretched under the words
    Core::Entity* left = nullptr;  // the end with the tail
    Core::Entity* right = nullptr; // the other end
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
    const Core::Node* const right = bubble->findNode(Utils::String("frame-r"));
    parts.frame = frame ? frame->getAttachedObject() : nullptr;
    parts.left = left ? left->getAttachedObject() : nullptr;
    parts.right = right ? right->getAttachedObject() : nullptr;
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

    // What the stage's camera shows, in world units: its position is the
    // lower-left corner of the view.
    static Utils::URect<float> ShownWorld()
    {
        const Core::TiledMap* const map = Stage::Map();
        const Core::Camera* const camera = map ? map->getCamera() : nullptr;
        const Core::RenderSystem* const system = Core::__PTR_GLOBAL->pCurrentRenderSystem;
        const Core::FViewSettings* const view = system ? system->GetViewSettings() : nullptr;
        if (!camera || !view)
            return Utils::URect<float>();
        const Math::Vector3 low = camera->getPosition();
        const float fZoom = camera->getOrthoZoom();
        return Utils::URect<float>(low.x, low.y, low.x + float(view->GetSize().width) * fZoom,
                                   low.y + float(view->GetSize().height) * fZoom);
    }

    // Steps up to the sign from its left as a reader does: short steps, each
    // followed by a look, until its bubble has shown; the bubble opened.
    Bubble OpenedBubbleSteppingUpTo(Core::GameObject* sign, const std::string& what)
    {
        const float fX = sign->getPosition().x;
        EXPECT_TRUE(GoTo(fX - READING_APPROACH)) << what << ", hero at " << this->HeroAt().x;
        const Core::Node* const label = sign->findNode(Utils::String("lable"));
        const auto shown = [label] {
            const Core::Node* const help = label ? label->getChild(Utils::String("help")) : nullptr;
            const Core::Node* const bubble = help ? help->getChild(Utils::String("bubble")) : nullptr;
            return bubble && bubble->isVisible();
        };
        bool bShown = false;
        for (int nStep = 0; nStep < READING_STEPS && !bShown; ++nStep) {
            this->KeyDown(SDL_SCANCODE_D);
            this->Frames(STEP_FRAMES);
            this->KeyUp(SDL_SCANCODE_D);
            this->Frames(ShippedGame::NORMAL_REACTION);
            bShown = shown();
        }
        EXPECT_TRUE(bShown) << what << ": no bubble, hero at " << this->HeroAt().x;
        EXPECT_TRUE(this->FramesUntil([] { return Stage::HeroState() == "idle"; }, 120)) << what;
        this->Frames(30); // the bubble pops open in 0.15 s
        const Core::Node* const help = label ? label->getChild(Utils::String("help")) : nullptr;
        return PartsOf(dynamic_cast<const Core::GameObject*>(help));
    }

    // The bubble's ends and middle lie within the view, its right end's dark
    // edge shows on the screen, and its tail still reaches over the board.
    void ExpectWhollyOnTheScreen(const Bubble& bubble, Core::GameObject* sign, const std::string& what)
    {
        ASSERT_TRUE(bubble.left && bubble.frame && bubble.right) << what << ": the bubble's frame";
        const Utils::URect<float> view = ShownWorld();
        ASSERT_GT(view.right, view.left) << what << ": no camera";
        for (Core::Entity* const piece : {bubble.left, bubble.frame, bubble.right}) {
            const Utils::URect<float> at = piece->getWorldRect();
            const std::string where = what + ": a piece of the frame at [" + std::to_string(at.left) + ", " +
                                      std::to_string(at.right) + "] x [" + std::to_string(at.top) + ", " +
                                      std::to_string(at.bottom) + "], the view [" + std::to_string(view.left) +
                                      ", " + std::to_string(view.right) + "] x [" + std::to_string(view.top) + ", " +
                                      std::to_string(view.bottom) + "]";
            EXPECT_GE(at.left, view.left) << where;
            EXPECT_LE(at.right, view.right) << where;
            EXPECT_GE(at.top, view.top) << where;
            EXPECT_LE(at.bottom, view.bottom) << where;
        }

        ASSERT_TRUE(this->GrabScreen());
        const Utils::URect<float> end = bubble.right->getWorldRect();
        const Math::Vector3 edge(end.right - EDGE_WIDTH / 2.0f, end.top + EDGE_MIDDLE, 0.0f);
        const std::pair<int, int> pixel =
            ShippedGame::ScreenPixels::ScreenOfWorld(this->Map(), edge, this->m_Screen.Width(), this->m_Screen.Height());
        EXPECT_LT(pixel.first, this->m_Screen.Width()) << what << ": the right edge is off the screen";
        const Rgb seen = this->m_Screen.AtWorld(this->Map(), edge);
        EXPECT_LE(seen.DistanceTo(BUBBLE_EDGE), 40) << what << ": the right edge, " << seen.Text();

        const Core::Node* const look = sign->findNode(Utils::String("look"));
        Core::Entity* const board = look ? look->getAttachedObject() : nullptr;
        ASSERT_NE(nullptr, board) << what;
        const Utils::URect<float> tail = bubble.left->getWorldRect();
        const Utils::URect<float> under = board->getWorldRect();
        EXPECT_TRUE(tail.left < under.right && tail.right > under.left)
            << what << ": the tail at [" << tail.left << ", " << tail.right << "], the board at [" << under.left
            << ", " << under.right << "]";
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

// A reader stepping up to the door board stops once its bubble shows, at the
// board's left edge: the view, centred on the hero, ends short of where the
// bubble's right end would hang, and the bubble moves in rather than being
// cut, in every language of the table (the saved choice picks the two the
// options do not step through).
TEST_F(SignsAndPeople, OnTheFirstStageTheDoorBoardsBubbleLiesWhollyOnTheScreenInEveryLanguage)
{
    // A first launch: the new player's saved game it leaves, and the
    // languages of the table it chose.
    ASSERT_NO_FATAL_FAILURE(Launch());
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    ASSERT_TRUE(FramesUntil([pack] { return pack->getColumn(0) >= 0; }, 60));
    std::vector<u32> languages;
    for (u32 nLanguage = 0; nLanguage < Core::LanguagePack::LANGUAGE_COUNT; ++nLanguage)
        if (pack->getColumn(nLanguage) >= 0)
            languages.push_back(nLanguage);
    ASSERT_EQ(4u, languages.size());
    Exit();
    const std::string savedPath = Utils::GetDocumentPath(Utils::String(LibVozurur::SETTINGS_FILE)).c_str();
    std::ifstream first(savedPath, std::ios::binary);
    const std::string newPlayer((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(newPlayer.empty()) << savedPath;

    for (const u32 nLanguage : languages) {
        // The new player with the language saved as the options save it
        // (they step only between English and Chinese).
        Exit();
        ASSERT_NO_FATAL_FAILURE(ShippedGame::EmptyProgramSettings());
        ASSERT_TRUE(std::ofstream(savedPath, std::ios::binary | std::ios::trunc).write(newPlayer.data(),
                                                                                      std::streamsize(newPlayer.size())))
            << savedPath;
        Utils::Settings saved;
        saved.setFileName(Utils::String(LibVozurur::SETTINGS_FILE));
        ASSERT_EQ(0u, saved.Load());
        saved.SetInt(Utils::String("language"), i32(nLanguage));
        ASSERT_EQ(0u, saved.Save());
        ASSERT_NO_FATAL_FAILURE(Launch());

        ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
        const std::string language = pack->getLanguageName().c_str();
        SCOPED_TRACE(language);
        ASSERT_EQ(nLanguage, pack->getLanguage());
        TapKey(SDL_SCANCODE_K);
        ASSERT_TRUE(FramesUntil([] { return Vozurur::AMode::getInstance()->m_nLivingMonsters == 0; }, 120));
        const std::vector<Core::GameObject*> signs = Signs();
        ASSERT_EQ(3u, signs.size());
        const std::string what = "the door board, " + language;
        const Bubble bubble = OpenedBubbleSteppingUpTo(signs.back(), what);
        ASSERT_FALSE(bubble.texts.empty()) << what << ": the bubble opened";
        EXPECT_EQ("help4", std::string(bubble.texts.front()->getLangTag().c_str())) << what;
        ExpectWordsInsideInTheLanguage(bubble, what);
        ExpectWhollyOnTheScreen(bubble, signs.back(), what);
    }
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
