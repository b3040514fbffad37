#pragma once
// A string drawn as one texture: the font renders the whole string, the label
// draws it as one quad, behind which a text effect adds its copies (2 quads
// for a shadow, 13 for an outline, 25 for both; the text quad is always last).
// The string is the label text, or the language pack's text of the language
// tag when that is set. Texture work happens only when the shown string, the
// font or the style changes; a new string is drawn into the texture the label
// has when it fits there (the quads then cover only its part), so a counter
// that changes every frame makes no new texture. "Core.TextLabel".
#include <vector>

#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Text/core_TextEffectHost.h"
#include "Engine/Text/core_TextEffectLayout.h"
#include "Tier0/Utils/util_Dim.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class Font;
class TextEffect;

class TextLabel : public Simple2D, public TextEffectHost
{
public:
    enum CaseType : u32 { CASE_NONE = 0, CASE_UPPER = 1, CASE_LOWER = 2 };

    // What a label shows and in which font.
    struct TextFormat
    {
        Utils::String m_FontName; // engine font name; an unknown one is registered as a custom font file first
        u32 m_nFontSize = 0;      // pixels; 0 draws at 16
        Utils::String m_Label;    // the text shown without a language tag
        Utils::String m_LangTag;  // language-pack key; its text wins when not empty
    };

    // The box text wraps and aligns in.
    struct TextBox
    {
        u32 m_nHorizontalAlign = 0; // 0 left, 1 centre, other right
        u32 m_nVerticalAlign = 0;   // 0 top, 1 centre, other bottom
        Utils::Dim<int> m_Size;     // pixels; a side of 0 or less is unbounded
    };

    // A label rendering its text (one reference), or null when the font cache
    // cannot give the font. The box is copied; null: no box (the texture is
    // exactly as large as the text and the box setters are ignored).
    static TextLabel* create(const TextFormat& format, const TextBox* box, u32 caseType);

    // Re-renders from the language text or the label, also when that string
    // is the one shown.
    void updateText();
    // Renders the string unless it is the one shown; the label text is not changed.
    void setText(const Utils::String& text);
    // "Label": stored; re-rendered when no language tag is set and it changed.
    void setString(const Utils::String& label);
    const Utils::String& getString() const { return m_Label; }
    // "LangTag".
    void setLangTag(const Utils::String& tag);
    const Utils::String& getLangTag() const { return m_LangTag; }
    // "FontName" / "FontSize": a font the cache cannot give leaves everything unchanged.
    void setFontName(const Utils::String& name);
    const Utils::String& getFontName() const { return m_FontName; }
    void setFontSize(const u32& size);
    u32 getFontSize() const { return m_nFontSize; }
    // Only for labels made with a box.
    void setTextAlignment(u32 align);
    void setVerticalAlignment(u32 align);
    void setTextAreaSize(const Utils::Dim<int>& size);
    const TextBox* getTextBox() const { return m_pTextBox; }
    // "CaseSensitive": None, Upper, Lower.
    void setCaseType(const u32& caseType);
    u32 getCaseType() const { return m_nCaseType; }
    // Attaches (or with null detaches) the effect whose copies are drawn behind the text.
    void setTextEffect(TextEffect* effect);
    TextEffect* getTextEffect() const { return m_pTextEffect; }

    Font* getFont() const { return m_pFont; }
    // The string the current texture was rendered from.
    const Utils::String& getShownText() const { return m_ShownText; }

    // Every live label with a language tag renders its language text again.
    static void refreshLocalized();
    // Live labels, in creation order.
    static const std::vector<TextLabel*>& getLabels();

    // Quads around the text's centre for the effect; the effects call it on a
    // change of offset or thickness.
    void buildQuads() override;
    // The effect colour into every effect quad; the effects call it on a colour change.
    void updateEffectColors() override;

    void setColor(const Math::ColourValue& colour) override;
    void updateColors() override;

protected:
    TextLabel();
    ~TextLabel() override;

    void onComponentAdded(CU::Component* component) override;
    void onComponentRemoved(CU::Component* component) override;

private:
    // Draws the string into the label's texture when it fits there, else
    // into a new one, and lays the quads over the part it covers.
    void renderText(const Utils::String& text);
    void writeTexCoords();
    // Back to one quad without an effect.
    void dropEffectLayout();
    Utils::String caseConverted(const Utils::String& text) const;

    Utils::String m_FontName;
    u32 m_nFontSize = 0;
    Utils::String m_Label;
    Utils::String m_LangTag;
    TextEffect* m_pTextEffect = nullptr; // not owned: a component, or set by a caller
    TextBox* m_pTextBox = nullptr;       // owned; null without a box
    u32 m_nCaseType = CASE_NONE;
    Font* m_pFont = nullptr;             // one reference
    Utils::String m_ShownText;           // " " until the first render
    TextQuadLayout m_Layout;             // kept to spare allocations
};

} // namespace Core
