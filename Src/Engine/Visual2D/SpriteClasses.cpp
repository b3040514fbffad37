// The descriptors of sprites, sprite animations, sheets, colour quads, progress
// timers and render-to-texture visualisers.
#include "Engine/Visual2D/core_ColorQuad.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_Rtt2DVisualizer.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Render2D/Simple2DClass.h"
#include "RenderDevice/rd_Texture.h"
#include "Scene/AnimationClass.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Core {

namespace {

bool HasExtension(const Utils::String& fileName, const char* extension)
{
    return fileName.Extension('.') == Utils::String(extension);
}

// The name of the running or chosen animation; "" for none.
void SetAnimName(Animatable* object, const Utils::String& name)
{
    if (name.empty())
        object->stopAllAnimations();
    else
        object->playAnimation(name, true);
    object->setCurrentAnimationName(name);
}

// The colour, and the authored copy that tweens and cutscene resets go back to.
template <class T> void SetColor(T* entity, const Math::ColourValue& colour)
{
    entity->setColor(colour);
    entity->setRestColor(entity->getColor());
}

class FClass_Sprite : public FClass_Simple2D
{
public:
    FClass_Sprite()
    {
        setName(EngineClass<Sprite>::NAME);
        bind("FileName",    &Sprite::getFileName, [](Sprite* s, const Utils::String& f) { s->setFileName(f); })
            .usage([](CU::Component* c) { return static_cast<Sprite*>(c)->getEditTextureArea() ? "tex" : "img;sprt"; })
            .affectsOthers();
        bind("EditTxArea",  &Sprite::getEditTextureArea).hidden();
        bind("TextureArea", &Sprite::getTextureArea, &Sprite::setTextureArea);
        // A sprite file's own anchors stay.
        bind("AnchorPoint", &Simple2D::getAnchorPoint,
             [](Sprite* s, const Math::Vector2& a) { if (!HasExtension(s->getFileName(), "sprt")) s->setAnchorPoint(a); })
            .visibleIf([](CU::Component* c) { return HasExtension(static_cast<Sprite*>(c)->getFileName(), "tex"); });
        bind("Color",       [](Sprite* s) { return s->getColor(); }, [](Sprite* s, const Math::ColourValue& c) { SetColor(s, c); });
        bind("FlipX",       &Sprite::getFlipX, &Sprite::setFlipX);
        bind("FlipY",       &Sprite::getFlipY, &Sprite::setFlipY);
        bind("AnimName",    [](Sprite* s) { return s->getCurrentAnimationName(); }, [](Sprite* s, const Utils::String& n) { SetAnimName(s, n); })
            .choices(&FClass_Sprite::getAnmList)
            .visibleIf([](CU::Component* c) { return HasExtension(static_cast<Sprite*>(c)->getFileName(), "sprt"); });
        addBlendProperties();
    }

    void getAnmList(CU::Component* component, std::vector<Utils::String>& names) const
    {
        std::vector<Utils::String> registered; // the lister empties its vector
        static_cast<Sprite*>(component)->getAnimationNames(registered);
        names.push_back(Utils::String());
        names.insert(names.end(), registered.begin(), registered.end());
    }

    // The sprite of the stored file (a fallback empty sprite when there is none
    // or it gives nothing), then the values.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = this->storedFileName(record);
        Sprite* sprite = fileName && !fileName->empty() ? Sprite::create(*fileName, Utils::URect<int>()) : nullptr;
        if (!sprite)
            sprite = Sprite::create();
        if (!sprite)
            return;
        if (record->m_pValues && record->m_pValues->get<bool>("EditTxArea", false))
            sprite->setEditTextureArea(true);
        storeVisible(record, sprite);
    }

    // A stored texture area is kept only for sprites whose area was edited.
    void adjustValues(CU::Component* component, CU::IValueSet* values) override
    {
        Sprite* const sprite = dynamic_cast<Sprite*>(component);
        if (sprite && values && !sprite->getEditTextureArea())
            values->remove("TextureArea");
    }
};

// Abstract: sprite files and code make the frame animations. "FPS" is the
// seconds each frame stays on screen.
class FClass_SpriteAnim : public FClass_Animation
{
public:
    FClass_SpriteAnim()
    {
        setName(EngineClass<SpriteAnim>::NAME);
        bind("FPS", &SpriteAnim::getFPS, &SpriteAnim::setFPS);
    }
};

class FClass_ColorQuad : public FClass_Simple2D
{
public:
    FClass_ColorQuad()
    {
        setName(EngineClass<ColorQuad>::NAME);
        bind("Size",        [](ColorQuad* q) { const Math::Vector2 size = q->getSize(); return Utils::Dim<int>(int(size.x), int(size.y)); },
                            [](ColorQuad* q, const Utils::Dim<int>& d) { q->setSize(Math::Vector2(float(d.width), float(d.height))); });
        bind("AnchorPoint", &Simple2D::getAnchorPoint, [](ColorQuad* q, const Math::Vector2& a) { q->setAnchorPoint(a); });
        bind("Color",       [](ColorQuad* q) { return q->getColor(); }, [](ColorQuad* q, const Math::ColourValue& c) { SetColor(q, c); });
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, ColorQuad::create(Math::ColourValue::White, 1.0f, 1.0f));
    }
};

// Reads a little-endian 32-bit word.
u32 ReadWord(const u8* bytes)
{
    return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
}

class FClass_SpriteSheet : public FClass_Simple2D
{
public:
    FClass_SpriteSheet()
    {
        setName(EngineClass<SpriteSheet>::NAME);
        // The mode follows the current file, not the new name.
        bind("FileName",  &SpriteSheet::getFileName,
             [](SpriteSheet* s, const Utils::String& f) { if (IsFrameFile(s)) s->loadFrameFile(f); else s->setImage(f); })
            .usage([](CU::Component* c) { return IsFrameFile(static_cast<SpriteSheet*>(c)) ? "frm" : "img;tex"; })
            .affectsOthers();
        bind("FrameSize", [](SpriteSheet* s) { const Math::Vector2 size = s->getMode() == SpriteSheet::MODE_FRAME ? s->getFrameSize() : Math::Vector2(0.0f, 0.0f);
                              return Utils::Dim<float>(size.x, size.y); },
                          [](SpriteSheet* s, const Utils::Dim<float>& d) { s->setFrameSize(Math::Vector2(d.width, d.height)); })
            .visibleIf([](CU::Component* c) { return IsFrameFile(static_cast<SpriteSheet*>(c)); });
        bind("SheetSize", [](SpriteSheet* s) { const SpriteSheet::SGridInfo* g = s->getMode() == SpriteSheet::MODE_GRID ? s->getGridInfo() : nullptr;
                              return g ? Utils::Dim<int>(int(g->m_nColumns), int(g->m_nRows)) : Utils::Dim<int>(0, 0); },
                          [](SpriteSheet* s, const Utils::Dim<int>& d) { s->setSheetSize(u32(d.width > 0 ? d.width : 0), u32(d.height > 0 ? d.height : 0)); })
            .visibleIf([](CU::Component* c) { return HasExtension(static_cast<SpriteSheet*>(c)->getFileName(), "tex"); });
    }

    // Images only: a record naming anything but a "tex" file creates nothing.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::String* fileName = this->storedFileName(record);
        if (!fileName || !HasExtension(*fileName, "tex"))
            return;
        SpriteSheet* const sheet = SpriteSheet::create(*fileName);
        if (!sheet)
            return;
        storeInstance(record, sheet);
        if (record->m_pExtraBytes && record->m_nExtraSize >= 4)
            placeCells(sheet, *fileName, record->m_pExtraBytes, record->m_nExtraSize);
        sheet->applyInitVisible();
    }

    // The stored cell list: a count, then (x, y, column, row) per cell. Only
    // the cells the bytes hold are read.
    static void placeCells(SpriteSheet* sheet, const Utils::String& fileName, const u8* bytes, u32 size)
    {
        const SpriteSheet::SGridInfo* grid = sheet->getGridInfo();
        Rd::Texture* texture = LoadTexture(fileName, true);
        if (!grid || !texture) {
            Utils::LogError("SpriteSheet: the cells of [%s] cannot be placed without its texture.", fileName.c_str());
            Utils::SafeRelease(texture);
            return;
        }
        const u64 stored = ReadWord(bytes);
        const u64 fits = (u64(size) - 4) / 16;
        if (stored > fits)
            Utils::LogError("SpriteSheet: [%s] lists %llu cells, the record holds %llu.", fileName.c_str(),
                            (unsigned long long)stored, (unsigned long long)fits);
        const u32 count = u32(stored < fits ? stored : fits);
        const float width = float(texture->GetWidth()), height = float(texture->GetHeight());
        const i32 cellWidth = grid->m_nCellWidth, cellHeight = grid->m_nCellHeight;
        sheet->clearQuads(true);
        for (u32 i = 0; i < count; ++i) {
            const u8* cell = bytes + 4 + 16 * u64(i);
            const i32 x = i32(ReadWord(cell)), y = i32(ReadWord(cell + 4));
            const i32 column = i32(ReadWord(cell + 8)), row = i32(ReadWord(cell + 12));
            const float left = float(i64(x) * cellWidth), top = float(i64(y) * cellHeight);
            const float rect[4] = {left, top, left + float(cellWidth), top + float(cellHeight)};
            const float pieceLeft = width > 0.0f ? float(i64(cellWidth) * column) / width : 0.0f;
            const float pieceTop = height > 0.0f ? float(i64(cellHeight) * row) / height : 0.0f;
            const float piece[4] = {pieceLeft, pieceTop, pieceLeft + (width > 0.0f ? float(cellWidth) / width : 0.0f),
                                    pieceTop + (height > 0.0f ? float(cellHeight) / height : 0.0f)};
            sheet->addQuad(rect, piece, 0xFFFFFFFFu);
        }
        sheet->commitQuads();
        Utils::SafeRelease(texture);
    }

private:
    static bool IsFrameFile(const SpriteSheet* sheet) { return HasExtension(sheet->getFileName(), "frm"); }
};

class FClass_ProgressTimer : public FClass_Simple2D
{
public:
    FClass_ProgressTimer()
    {
        setName(EngineClass<ProgressTimer>::NAME);
        bind("TimerType", &ProgressTimer::getType, &ProgressTimer::setType).choices(&FClass_ProgressTimer::getTypeList);
        bind("FileName",  &ProgressTimer::getFileName, [](ProgressTimer* t, const Utils::String& f) { t->setImage(f); })
            .describe("Image").usage("tex;img;sprt");
        bind("Progress",  &ProgressTimer::getProgress, &ProgressTimer::setProgress);
    }

    void getTypeList(CU::Component*, std::vector<Utils::String>& names) const
    {
        names = {"Radial CCW", "Radial CW", "Horizontal LR", "Horizontal RL", "Vertical BT", "Vertical TB"};
    }

    // The factory takes the stored file, type and progress; no other stored
    // value is applied.
    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const CU::IValueSet* values = record->m_pValues;
        const Utils::String fileName = values ? values->get<Utils::String>("FileName", Utils::String()) : Utils::String();
        const u32 type = values ? values->get<u32>("TimerType", 0u) : 0u;
        const float progress = values ? values->get<float>("Progress", 0.0f) : 0.0f;
        storeVisibleUnapplied(record, ProgressTimer::create(fileName, type, progress));
    }
};

class FClass_Rtt2DVisualizer : public VisibleInstanceClass<CU::FCComponent>
{
public:
    FClass_Rtt2DVisualizer()
    {
        setName(EngineClass<Rtt2DVisualizer>::NAME);
        bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
        bind("Size",        &Rtt2DVisualizer::getSize, &Rtt2DVisualizer::setSize);
        bind("AnchorPoint", &Rtt2DVisualizer::getAnchorPoint, &Rtt2DVisualizer::setAnchorPoint);
        bind("FileName",    &Rtt2DVisualizer::getFileName, &Rtt2DVisualizer::setLevelFile).usage("bmap");
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (!record)
            return;
        const Utils::Dim<int> size = record->m_pValues ? record->m_pValues->get<Utils::Dim<int>>("Size", Utils::Dim<int>(256, 256))
                                                       : Utils::Dim<int>(256, 256);
        storeVisible(record, Rtt2DVisualizer::create(size));
    }
};

} // namespace

CU::FClass* EngineClass<Sprite>::newDescriptor() { return new FClass_Sprite(); }
CU::FClass* EngineClass<SpriteAnim>::newDescriptor() { return new FClass_SpriteAnim(); }
CU::FClass* EngineClass<ColorQuad>::newDescriptor() { return new FClass_ColorQuad(); }
CU::FClass* EngineClass<SpriteSheet>::newDescriptor() { return new FClass_SpriteSheet(); }
CU::FClass* EngineClass<ProgressTimer>::newDescriptor() { return new FClass_ProgressTimer(); }
CU::FClass* EngineClass<Rtt2DVisualizer>::newDescriptor() { return new FClass_Rtt2DVisualizer(); }

} // namespace Core
