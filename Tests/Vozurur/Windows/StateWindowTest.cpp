// The hero's stats window in the town and on a stage: the numbers it shows
// at opening and after a change, and the analytics event of each opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Visual2D/core_TextLabel.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "MenuWindowFixture.h"

namespace {

// The hero's values as a test sets them; put back afterwards.
class HeroValuesScope
{
public:
    HeroValuesScope() : m_Saved(Copy()) {}
    ~HeroValuesScope()
    {
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        hero->m_LevelRows = m_Saved.rows;
        hero->m_nWeaponSpeed = m_Saved.weaponSpeed;
        hero->m_WeaponSound = m_Saved.weaponSound;
        hero->m_fWeaponSoundPitch = m_Saved.weaponPitch;
        const std::vector<u32*> fields = Fields(hero);
        for (size_t i = 0; i < fields.size(); ++i)
            *fields[i] = m_Saved.values[i];
    }
    HeroValuesScope(const HeroValuesScope&) = delete;
    HeroValuesScope& operator=(const HeroValuesScope&) = delete;

private:
    struct Values
    {
        std::vector<Vozurur::HeroData::LevelRow> rows;
        std::vector<u32> values;
        i32 weaponSpeed;
        Utils::String weaponSound;
        float weaponPitch;
    };
    static std::vector<u32*> Fields(Vozurur::HeroData* hero)
    {
        return {&hero->m_nLevel,  &hero->m_nExp,      &hero->m_nCurrentHP, &hero->m_nMaxHP,    &hero->m_nDamage,
                &hero->m_nCritical, &hero->m_nStrength, &hero->m_nStamina,  &hero->m_nDexterity, &hero->m_nGolds};
    }
    static Values Copy()
    {
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        Values values{hero->m_LevelRows, {}, hero->m_nWeaponSpeed, hero->m_WeaponSound, hero->m_fWeaponSoundPitch};
        for (u32* field : Fields(hero))
            values.values.push_back(*field);
        return values;
    }
    Values m_Saved;
};

class StateWindow : public WindowFixtures::MenuWindowTest
{
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        Vozurur::HeroData::LevelRow first, second;
        first.m_nExpToNext = 100;
        first.m_nStamina = 10;
        second.m_nExpToNext = 250;
        second.m_nStamina = 20;
        hero->m_LevelRows = {first, second, second};
        hero->m_nLevel = 0;
        hero->m_nExp = 40;
        hero->m_nMaxHP = 30;
        hero->m_nCurrentHP = 12;
        hero->m_nDamage = 7;
        hero->m_nCritical = 3;
        hero->m_nStrength = 2;
        hero->m_nStamina = 10;
        hero->m_nDexterity = 9;
    }

    static std::string Shown(Core::FuiWindow* window, const char* control)
    {
        const Core::Node* const node = window->GetControl(Utils::String(control));
        const Core::TextLabel* const label = node ? dynamic_cast<Core::TextLabel*>(node->getAttachedObject()) : nullptr;
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }

    HeroValuesScope m_Hero;
};

TEST_F(StateWindow, ShowsTheLevelFromOneTheExperienceWithinItAndTheMaximumHealth)
{
    for (const char* scene : {"game", "customs"}) {
        SCOPED_TRACE(scene);
        m_Analytics.m_Events.clear();
        EnterScene(scene);
        Core::FuiWindow* const state = Show("state");
        ASSERT_NE(nullptr, state);
        const std::pair<const char*, const char*> expected[] = {
            {"lev_00", "1"}, {"exp", "40"},      {"next", "100"},    {"health", "30"},   {"damage", "7"},
            {"critocal", "3"}, {"strength", "2"}, {"stamina", "10"}, {"dexterity", "9"},
        };
        for (const auto& value : expected)
            EXPECT_EQ(value.second, Shown(state, value.first)) << value.first;
        EXPECT_EQ(std::vector<std::string>{"state:state"}, m_Analytics.m_Events);
        m_pScene->RemoveWindow(state);
        Core::Director::getInstance()->Destroy();
    }
}

TEST_F(StateWindow, ALevelUpWhileOpenShowsTheNewLevelAndTheCarriedRemainderAndTheNextOpeningTheNewStats)
{
    EnterScene("game");
    Core::FuiWindow* const state = Show("state");
    ASSERT_NE(nullptr, state);
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    hero->addExp(90); // 40 + 90 = 130: level 2 with 30 over
    EXPECT_EQ("2", Shown(state, "lev_00"));
    EXPECT_EQ("30", Shown(state, "exp"));
    EXPECT_EQ("250", Shown(state, "next"));
    EXPECT_EQ("30", Shown(state, "health")) << "a level-up tells no new maximum; the next opening shows it";
    m_pScene->RemoveWindow(state);
    Core::FuiWindow* const reopened = Show("state");
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ(std::to_string(hero->m_nMaxHP), Shown(reopened, "health"));
    EXPECT_EQ(std::to_string(hero->m_nStamina), Shown(reopened, "stamina"));
}

TEST_F(StateWindow, EachOpeningListensOnceAndLogsOnce)
{
    EnterScene("customs");
    Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
    const size_t before = hero->getListeners().size();
    for (int opening = 1; opening <= 2; ++opening) {
        Core::FuiWindow* const state = Show("state");
        ASSERT_NE(nullptr, state);
        EXPECT_EQ(before + 1, hero->getListeners().size());
        m_pScene->RemoveWindow(state);
        EXPECT_EQ(before, hero->getListeners().size());
    }
    EXPECT_EQ((std::vector<std::string>{"state:state", "state:state"}), m_Analytics.m_Events);
}

} // namespace
