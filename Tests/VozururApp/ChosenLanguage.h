#pragma once
// The language a player picks in the options before playing: on the title,
// "Options", its language button pressed until it names the language, then
// "Back". The options window's button shows the language's own name.
#include <gtest/gtest.h>

#include <string>

#include "Engine/UI/core_FuiButton.h"
#include "Engine/Visual2D/core_TextLabel.h"

namespace ShippedGame {

// The names the language button shows.
const char* const ENGLISH_NAME = "English";
const char* const CHINESE_NAME = "简体中文";

template <class Played> class WithChosenLanguage : public Played
{
protected:
    // On the title; back on the title with the language chosen (and saved).
    void ChooseLanguageOnTheTitle(const std::string& name)
    {
        ASSERT_TRUE(this->FramesUntil([] { return Played::SceneName() == "main" && Played::Window("MainWindow"); }));
        this->Frames(60);
        this->Tap(Played::CentreOf(Played::Window("MainWindow"), "setting"));
        ASSERT_TRUE(this->FramesUntil([] { return Played::TopWindowName() == "option"; }, 60)) << "the options";
        this->Frames(20);
        // The button steps between the two languages the options offer.
        for (int nPress = 0; nPress < 2 && LanguageShown() != name; ++nPress) {
            this->Tap(Played::CentreOf(Played::Window("option"), "language"));
            this->Frames(10);
        }
        ASSERT_EQ(name, LanguageShown());
        this->Tap(Played::CentreOf(Played::Window("option"), "back"));
        ASSERT_TRUE(this->FramesUntil([] { return Played::TopWindowName() == "MainWindow"; }, 60)) << "the title";
    }

    static std::string LanguageShown()
    {
        Core::FuiWindow* const options = Played::Window("option");
        const Core::FuiButton* const button =
            options ? options->template GetControlOf<Core::FuiButton>(Utils::String("language")) : nullptr;
        const Core::Node* const node = button ? button->GetLabelNode() : nullptr;
        const Core::TextLabel* const label = node ? dynamic_cast<Core::TextLabel*>(node->getAttachedObject()) : nullptr;
        return label ? std::string(label->getShownText().c_str()) : std::string("(no label)");
    }
};

} // namespace ShippedGame
