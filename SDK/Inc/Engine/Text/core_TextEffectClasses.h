#pragma once
// Registers the text effect classes with the class service, parents first:
// "Core.TextEffect" (under "CU.Component"; not creatable), then
// "Core.ShadowedTE", "Core.OutlinedTE" and "Core.OutlinedWithShadowTE" (under
// "Core.TextEffect"). Runs once; the effects' constructors call it.
namespace Core {

void RegisterTextEffectClasses();

} // namespace Core
