// The descriptors of the 2D renderable bases.
#include "Engine/Render2D/core_Compounded2D.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Simple2DClass.h"

namespace Core {

namespace {

// The factor names the "SrcFunc" and "DstFunc" choices show, in index order.
#define CORE_BLEND_FACTOR_NAMES                                                                                        \
    {"ZERO", "ONE", "SRC_COLOR", "ONE_MINUS_SRC_COLOR", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA", "DST_ALPHA",                \
     "ONE_MINUS_DST_ALPHA", "DST_COLOR", "ONE_MINUS_DST_COLOR", "SRC_ALPHA_SATURATE"}

} // namespace

FClass_Simple2D::FClass_Simple2D()
{
    setName(EngineClass<Simple2D>::NAME);
    bind("InitVisible", &Entity::getInitVisible, &Entity::setInitVisible);
}

void FClass_Simple2D::addBlendProperties()
{
    bind("BlendType", &Simple2D::getBlendType, &Simple2D::setBlendType).choices({"Normal", "Additive", "Custom"}).affectsOthers();
    // Stored only while the blend type is Custom.
    bind("SrcFunc",   &Simple2D::getSrcBlend, [](Simple2D* s, const u32& f) { s->setBlendFunc(f, s->getDstBlend()); })
        .choices(CORE_BLEND_FACTOR_NAMES).visibleIf([](CU::Component* c) { return static_cast<Simple2D*>(c)->getBlendType() == Simple2D::BLEND_TYPE_CUSTOM; });
    bind("DstFunc",   &Simple2D::getDstBlend, [](Simple2D* s, const u32& f) { s->setBlendFunc(s->getSrcBlend(), f); })
        .choices(CORE_BLEND_FACTOR_NAMES).visibleIf([](CU::Component* c) { return static_cast<Simple2D*>(c)->getBlendType() == Simple2D::BLEND_TYPE_CUSTOM; });
}

namespace {

class FClass_Compounded2D : public CU::FCComponent
{
public:
    FClass_Compounded2D() { setName(EngineClass<Compounded2D>::NAME); }
};

} // namespace

CU::FClass* EngineClass<Simple2D>::newDescriptor() { return new FClass_Simple2D(); }
CU::FClass* EngineClass<Compounded2D>::newDescriptor() { return new FClass_Compounded2D(); }

} // namespace Core
