// The class descriptors of the text effects. "Thickness" is stored as a whole
// number of pixels; the effects hold it as a float.
#include <cmath>
#include <limits>

#include "Engine/Text/core_OutlinedTE.h"
#include "Engine/Text/core_OutlinedWithShadowTE.h"
#include "Engine/Text/core_ShadowedTE.h"
#include "Engine/Text/core_TextEffectClasses.h"

namespace Core {

namespace {

// Truncated toward zero; a thickness no i32 holds reads as the nearest end (NaN as 0).
i32 WholeThickness(float fThickness)
{
    if (std::isnan(fThickness))
        return 0;
    if (fThickness >= 2147483648.0f)
        return std::numeric_limits<i32>::max();
    if (fThickness < -2147483648.0f)
        return std::numeric_limits<i32>::min();
    return i32(fThickness);
}

template <class T> i32 GetThickness(T* effect)
{
    return WholeThickness(effect->getThickness());
}

template <class T> void SetThickness(T* effect, const i32& nThickness)
{
    effect->setThickness(float(nThickness));
}

template <class Base, class T> class Creatable : public Base
{
public:
    void createInstance(CU::Component::CreateData* record) override
    {
        if (record)
            this->storeInstance(record, T::Create());
    }
};

class FClass_TextEffect : public CU::FCComponent
{
public:
    FClass_TextEffect() { setName(EngineClass<TextEffect>::NAME); }
};

class FClass_ShadowedTE : public Creatable<FClass_TextEffect, ShadowedTE>
{
public:
    FClass_ShadowedTE()
    {
        setName(EngineClass<ShadowedTE>::NAME);
        bind("Color",  &ShadowedTE::getColor, &ShadowedTE::setColor).describe("ShadowColor");
        bind("Offset", &ShadowedTE::getOffset, &ShadowedTE::setOffset).describe("ShadowOffset");
    }
};

class FClass_OutlinedTE : public Creatable<FClass_TextEffect, OutlinedTE>
{
public:
    FClass_OutlinedTE()
    {
        setName(EngineClass<OutlinedTE>::NAME);
        bind("Color",     &OutlinedTE::getColor, &OutlinedTE::setColor);
        bind("Thickness", &GetThickness<OutlinedTE>, &SetThickness<OutlinedTE>);
    }
};

class FClass_OutlinedWithShadowTE : public Creatable<FClass_TextEffect, OutlinedWithShadowTE>
{
public:
    FClass_OutlinedWithShadowTE()
    {
        setName(EngineClass<OutlinedWithShadowTE>::NAME);
        bind("Color",     &OutlinedWithShadowTE::getColor, &OutlinedWithShadowTE::setColor);
        bind("Thickness", &GetThickness<OutlinedWithShadowTE>, &SetThickness<OutlinedWithShadowTE>);
        bind("Offset",    &OutlinedWithShadowTE::getOffset, &OutlinedWithShadowTE::setOffset).describe("ShadowOffset");
    }
};

} // namespace

CU::FClass* EngineClass<TextEffect>::newDescriptor() { return new FClass_TextEffect(); }
CU::FClass* EngineClass<ShadowedTE>::newDescriptor() { return new FClass_ShadowedTE(); }
CU::FClass* EngineClass<OutlinedTE>::newDescriptor() { return new FClass_OutlinedTE(); }
CU::FClass* EngineClass<OutlinedWithShadowTE>::newDescriptor() { return new FClass_OutlinedWithShadowTE(); }

} // namespace Core
