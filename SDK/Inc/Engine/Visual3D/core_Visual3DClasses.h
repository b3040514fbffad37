#pragma once
// The 3D visual classes: billboard groups, surface
// chains and the ribbons built on them (under "Core.GeomEntity", made by their
// owners rather than by name); then the 3D particle system and its
// components, the concrete ones made by name from content.
#include "Engine/Geometry/core_GeometryClasses.h"

namespace Core {

class BillboardGroup;
class SurfaceChain;
class Ribbon;
class ParticleSystem;
class ParSysWrapper;
class ParticleEmitter;
class ParticleEmitter_Point;
class ParticleEmitter_Box;
class ParticleEmitter_Ring;
class ParticleEmitter_Ellipsoid;
class ParticleAffector;
class ParticleAffector_Color;
class ParticleAffector_FixedAcceleration;
class ParticleAffector_Magnet;
class ParticleAffector_Resistance;
class ParticleAffector_Vortex;
class ParticleAffector_XForce;
class ParticleRenderer;
class ParticleRenderer_Billboard;

CORE_ENGINE_CLASS(BillboardGroup, GeomEntity, "Core.BillboardGroup");
CORE_ENGINE_CLASS(SurfaceChain, GeomEntity, "Core.SurfaceChain");
CORE_ENGINE_CLASS(Ribbon, GeomEntity, "Core.Ribbon");
CORE_ENGINE_CLASS(ParticleSystem, GeomEntity, "Core.ParticleSystem");
CORE_ENGINE_CLASS(ParSysWrapper, GeomEntity, "Core.ParSysWrapper");
CORE_ENGINE_CLASS(ParticleAffector, CU::Component, "Core.ParticleAffector");
CORE_ENGINE_CLASS(ParticleAffector_FixedAcceleration, ParticleAffector, "Core.ParticleAffector_FixedAcceleration");
CORE_ENGINE_CLASS(ParticleAffector_Vortex, ParticleAffector, "Core.ParticleAffector_Vortex");
CORE_ENGINE_CLASS(ParticleAffector_Magnet, ParticleAffector, "Core.ParticleAffector_Magnet");
CORE_ENGINE_CLASS(ParticleAffector_Color, ParticleAffector, "Core.ParticleAffector_Color");
CORE_ENGINE_CLASS(ParticleAffector_Resistance, ParticleAffector, "Core.ParticleAffector_Resistance");
CORE_ENGINE_CLASS(ParticleAffector_XForce, ParticleAffector, "Core.ParticleAffector_XForce");
CORE_ENGINE_CLASS(ParticleEmitter, CU::Component, "Core.ParticleEmitter");
CORE_ENGINE_CLASS(ParticleEmitter_Point, ParticleEmitter, "Core.ParticleEmitter_Point");
CORE_ENGINE_CLASS(ParticleEmitter_Box, ParticleEmitter, "Core.ParticleEmitter_Box");
// Box-shaped emitters in code, registered beside the box under the emitter.
CORE_ENGINE_CLASS(ParticleEmitter_Ring, ParticleEmitter, "Core.ParticleEmitter_Ring");
CORE_ENGINE_CLASS(ParticleEmitter_Ellipsoid, ParticleEmitter, "Core.ParticleEmitter_Ellipsoid");
CORE_ENGINE_CLASS(ParticleRenderer, CU::Component, "Core.ParticleRenderer");
CORE_ENGINE_CLASS(ParticleRenderer_Billboard, ParticleRenderer, "Core.ParticleRenderer_Billboard");

} // namespace Core
