// The descriptors of sprites, sprite animations, sheets, colour quads, progress
// timers and render-to-texture visualisers, and the module's registration list.
#include "Engine/Visual2D/core_ColorQuad.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Engine/Visual2D/core_Rtt2DVisualizer.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "Render2D/Simple2DClass.h"

namespace Core {

namespace {

class FClass_Sprite : public FClass_Simple2D
{
public:
    FClass_Sprite()
    {
        setName(EngineClass<Sprite>::NAME);
        bind("EditTxArea",  &Sprite::getEditTextureArea).hidden();
        bind("FileName",    &Sprite::getFileName, [](Sprite* s, const Utils::String& f) { s->setFileName(f); })
            .usage([](CU::Component* c) { return static_cast<Sprite*>(c)->getEditTextureArea() ? "tex" : "img;sprt"; });
        bind("TextureArea", &Sprite::getTextureArea, &Sprite::setTextureArea);
        bind("FlipX",       &Sprite::getFlipX, &Sprite::setFlipX);
        bind("FlipY",       &Sprite::getFlipY, &Sprite::setFlipY);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, Sprite::create());
    }
};

class FClass_SpriteAnim : public CU::FCComponent
{
public:
    FClass_SpriteAnim()
    {
        setName(EngineClass<SpriteAnim>::NAME);
        bind("Name", &Animation::getName, [](SpriteAnim* a, const Utils::String& n) { a->setName(n); });
        bind("FPS",  &SpriteAnim::getFPS, &SpriteAnim::setFPS);
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeInstance(record, new SpriteAnim());
    }
};

class FClass_ColorQuad : public FClass_Simple2D
{
public:
    FClass_ColorQuad()
    {
        setName(EngineClass<ColorQuad>::NAME);
        bind("Size",        &ColorQuad::getSize, &ColorQuad::setSize);
        bind("AnchorPoint", &Simple2D::getAnchorPoint, [](ColorQuad* q, const Math::Vector2& a) { q->setAnchorPoint(a); });
        bind("Color",       &Entity2D::getColor, [](ColorQuad* q, const Math::ColourValue& c) { q->setColor(c); });
    }

    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            storeVisible(record, ColorQuad::create(Math::ColourValue::White, 0.0f, 0.0f));
    }
};

class FClass_SpriteSheet : public FClass_Simple2D
{
public:
    FClass_SpriteSheet()
    {
        setName(EngineClass<SpriteSheet>::NAME);
        bind("FileName",  &SpriteSheet::getFileName, &SpriteSheet::setSheetFile).usage("tex;frm");
        bind("SheetSize", [](SpriteSheet* s) { const SpriteSheet::SGridInfo* g = s->getGridInfo();
                              return g ? Utils::Dim<int>(int(g->m_nColumns), int(g->m_nRows)) : Utils::Dim<int>(0, 0); },
                          [](SpriteSheet* s, const Utils::Dim<int>& d) { s->setSheetSize(u32(d.width > 0 ? d.width : 0), u32(d.height > 0 ? d.height : 0)); });
        bind("FrameSize", &SpriteSheet::getFrameSize, &SpriteSheet::setFrameSize);
    }
};

class FClass_ProgressTimer : public FClass_Simple2D
{
public:
    FClass_ProgressTimer()
    {
        setName(EngineClass<ProgressTimer>::NAME);
        bind("FileName",  &ProgressTimer::getFileName, [](ProgressTimer* t, const Utils::String& f) { t->setImage(f); })
            .display("Image").usage("tex;img;sprt");
        bind("TimerType", &ProgressTimer::getType, &ProgressTimer::setType)
            .choices({"Radial CCW", "Radial CW", "Horizontal LR", "Horizontal RL", "Vertical BT", "Vertical TB"});
        bind("Progress",  &ProgressTimer::getProgress, &ProgressTimer::setProgress);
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
        if (record)
            storeVisible(record, Rtt2DVisualizer::create(Utils::Dim<int>(256, 256)));
    }
};

} // namespace

CU::FClass* EngineClass<Sprite>::newDescriptor() { return new FClass_Sprite(); }
CU::FClass* EngineClass<SpriteAnim>::newDescriptor() { return new FClass_SpriteAnim(); }
CU::FClass* EngineClass<ColorQuad>::newDescriptor() { return new FClass_ColorQuad(); }
CU::FClass* EngineClass<SpriteSheet>::newDescriptor() { return new FClass_SpriteSheet(); }
CU::FClass* EngineClass<ProgressTimer>::newDescriptor() { return new FClass_ProgressTimer(); }
CU::FClass* EngineClass<Rtt2DVisualizer>::newDescriptor() { return new FClass_Rtt2DVisualizer(); }

void RegisterSpriteClasses()
{
    if (!AreEngineClassesRegistered())
        return RegisterEngineClasses(); // the modules before this one hold its parents
    RegisterEngineClass<Sprite>();
    RegisterEngineClass<SpriteAnim>();
    RegisterEngineClass<ColorQuad>();
    RegisterEngineClass<SpriteSheet>();
    RegisterEngineClass<ProgressTimer>();
    RegisterEngineClass<Rtt2DVisualizer>();
}

} // namespace Core
