// The options windows of the title, the town and the stage: the switches as
// they show and save, the music each scene's switch starts, the language
// swap and the labels it redraws, the pad layout editor and "back".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/core_FuiButton.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "MenuWindowFixture.h"

namespace {

const char* const SCENES[] = {"main", "game", "customs"};

class OptionWindows : public WindowFixtures::MenuWindowTest
{
protected:
    Core::FuiWindow* OpenOptions(const char* sceneName)
    {
        EnterScene(sceneName);
        Core::FuiWindow* const options = Show("option");
        EXPECT_NE(nullptr, options) << sceneName;
        return options;
    }

    static Core::FuiButton* Button(Core::FuiWindow* window, const char* name)
    {
        return window->GetControlOf<Core::FuiButton>(Utils::String(name));
    }
    // The text a button's label shows now.
    static std::string LabelOf(Core::FuiWindow* window, const char* button)
    {
        const Core::FuiButton* const control = Button(window, button);
        const Core::Node* const node = control ? control->GetLabelNode() : nullptr;
        const Core::TextLabel* const label = node ? dynamic_cast<Core::TextLabel*>(node->getAttachedObject()) : nullptr;
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }
    bool IsVisible(const char* name) const
    {
        for (const Core::FuiWindow* window : m_pScene->GetWindowManager()->GetVisibleWindows())
            if (window->getName() == name && !window->IsClosing())
                return true;
        return false;
    }
};

TEST_F(OptionWindows, OpeningShowsTheLanguageNameAndTheSwitchesAsToggledWhenOff)
{
    struct Case
    {
        bool music;
        bool sound;
    };
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const char* scene : SCENES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + (c.music ? " music on" : " music off") + (c.sound ? " sound on" : " sound off"));
            Vozurur::SoundMgr::getInstance()->m_bMusicOn = c.music;
            Vozurur::SoundMgr::getInstance()->m_bSoundOn = c.sound;
            Core::FuiWindow* const options = OpenOptions(scene);
            ASSERT_NE(nullptr, options);
            EXPECT_EQ("English", LabelOf(options, "language"));
            EXPECT_EQ(!c.music, Button(options, "music")->IsToggled());
            EXPECT_EQ(!c.sound, Button(options, "sound")->IsToggled());
            m_pScene->RemoveWindow(options);
            Core::Director::getInstance()->Destroy();
        }
    }
}

TEST_F(OptionWindows, MusicOffFadesOutAndOnStartsTheScenesMusicBothSaved)
{
    struct Case
    {
        const char* scene;
        const char* music;
    };
    const Case cases[] = {{"main", "theme.mp3"}, {"game", "palace.mp3"}, {"customs", "vozurur3.mp3"}};
    Vozurur::SoundMgr::getInstance()->m_strStageMusic = Utils::String("vozurur3.mp3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Core::FuiWindow* const options = OpenOptions(c.scene);
        ASSERT_NE(nullptr, options);
        m_Audio.m_Music.m_Fades.clear(); // the title's own music

        Click(options, "music");
        EXPECT_EQ(std::vector<std::string>{"@0.3"}, m_Audio.m_Music.m_Fades) << "faded out";
        EXPECT_FALSE(Vozurur::SoundMgr::getInstance()->m_bMusicOn);
        EXPECT_EQ("0", SavedValue("music"));
        EXPECT_TRUE(Button(options, "music")->IsToggled());

        Click(options, "music");
        EXPECT_EQ((std::vector<std::string>{"@0.3", std::string(c.music) + "@0.3"}), m_Audio.m_Music.m_Fades);
        EXPECT_TRUE(Vozurur::SoundMgr::getInstance()->m_bMusicOn);
        EXPECT_EQ("1", SavedValue("music"));
        EXPECT_FALSE(Button(options, "music")->IsToggled());
        m_pScene->RemoveWindow(options);
        Core::Director::getInstance()->Destroy();
    }
}

TEST_F(OptionWindows, SoundOffSilencesEveryEffectUntilOnAndOutlivesARestart)
{
    Core::FuiWindow* const options = OpenOptions("game");
    ASSERT_NE(nullptr, options);
    Click(options, "sound");
    EXPECT_TRUE(Button(options, "sound")->IsToggled());
    Vozurur::SoundMgr::getInstance()->playSound(Utils::String("sound/bt-start.ogg"));
    EXPECT_TRUE(m_Audio.m_Pool.m_Played.empty());
    EXPECT_EQ("0", SavedValue("soundenable"));
    {
        const Vozurur::SoundMgr restarted; // reads the switch as a new start would
        EXPECT_FALSE(restarted.m_bSoundOn);
    }

    Click(options, "sound");
    EXPECT_FALSE(Button(options, "sound")->IsToggled());
    Vozurur::SoundMgr::getInstance()->playSound(Utils::String("sound/bt-start.ogg"));
    EXPECT_EQ(std::vector<std::string>{"sound/bt-start.ogg"}, m_Audio.m_Pool.m_Played);
    EXPECT_EQ("1", SavedValue("soundenable"));
}

TEST_F(OptionWindows, LanguageSwapsEnglishAndChineseAndRedrawsTaggedLabels)
{
    Core::LanguagePack* const pack = Core::LanguagePack::getInstance();
    Core::FuiWindow* const options = OpenOptions("customs");
    ASSERT_NE(nullptr, options);
    ASSERT_EQ("Back", LabelOf(options, "back"));

    struct Step
    {
        u32 language;
        const char* saved;
        const char* name;
        const char* back;
    };
    const Step steps[] = {
        {13, "13", "简体中文", "返回"},
        {0, "0", "English", "Back"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.language);
        Click(options, "language");
        EXPECT_EQ(step.language, pack->getLanguage());
        EXPECT_EQ(step.saved, SavedValue("language"));
        EXPECT_EQ(step.name, LabelOf(options, "language"));
        EXPECT_EQ(step.back, LabelOf(options, "back")) << "a tagged label is drawn again";
    }

    // Another language (French) stays, but the settings are saved and the labels drawn again.
    ASSERT_EQ(0u, pack->Load(1));
    Vozurur::GameSettings()->SetInt(Utils::String("language"), 1);
    Click(options, "language");
    EXPECT_EQ(1u, pack->getLanguage());
    EXPECT_EQ("1", SavedValue("language"));
    EXPECT_EQ("Français", LabelOf(options, "language"));
    EXPECT_EQ("Retour", LabelOf(options, "back"));
}

TEST_F(OptionWindows, TheLayoutButtonOpensTheEditorAboveAndBackLeadsToTheScenesWindow)
{
    struct Case
    {
        const char* scene;
        const char* back;
    };
    const Case cases[] = {{"main", "MainWindow"}, {"game", "pause"}, {"customs", "pause"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Core::FuiWindow* const options = OpenOptions(c.scene);
        ASSERT_NE(nullptr, options);
        Click(options, "buton");
        EXPECT_EQ("setcontrol", TopName());
        EXPECT_TRUE(IsVisible("option")) << "the options stay underneath";
        m_pScene->RemoveWindow(Find("setcontrol"));

        Click(options, "back");
        EXPECT_EQ(c.back, TopName());
        Frame();
        EXPECT_EQ(nullptr, Find("option"));
        Core::Director::getInstance()->Destroy();
        for (const char* window : {"pause", "MainWindow"})
            if (Core::FuiWindow* const left = Find(window))
                m_pScene->RemoveWindow(left);
    }
}

} // namespace
