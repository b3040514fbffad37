#pragma once
// What the game mode's spawners do with every object they make: build it from
// its file at a place of the stage's object layer, give it its behaviour and
// start it, or take back a parked one of its file; effects play one sequence
// and then go (or are parked) by themselves.
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_String.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"

namespace CU {
class Component;
}

namespace Core {
class GameObject;
class TiledMap;
class TiledMapLayer;
} // namespace Core

namespace Phys {
class RigidBody2D;
}

namespace Vozurur {

// Layer 1 of the map, or null when the map has fewer than two layers.
Core::TiledMapLayer* ObjectLayerOf(const Core::TiledMap& map);
// The object layer of the scene director's current scene, or null (logged
// with the caller's name unless it is null).
Core::TiledMapLayer* CurrentObjectLayer(const char* szCaller);

// Made from the file under the name, put at the position (transform marked
// dirty), given room to run its animations (MakeRoomToRun) and added to the
// layer, which holds its one reference. Null, logged, when the file makes no
// object.
Core::GameObject* PlaceObject(Core::TiledMapLayer& layer, const Utils::String& name, const Utils::String& fileName,
                              const Math::Vector3& position);
// A parked object of the file (ParkedObjects) back on the layer under the
// name, put at the position, its parts and the sequences it ran back as the
// file made them; null when none of the file is parked. Its bodies and actors
// stay out of play until ParkedObjects::Restart.
// With a preference, a parked object the test accepts comes first (ParkedObjects::Take).
Core::GameObject* TakeParkedObject(Core::TiledMapLayer& layer, const Utils::String& name,
                                   const Utils::String& fileName, const Math::Vector3& position,
                                   ParkedObjects::Preference prefer = nullptr, const void* pContext = nullptr);
// The behaviour (one reference, taken over; null for none) added, the object
// initialised (its actors and bodies made) and every actor waiting to start started.
void StartObject(Core::GameObject& object, CU::Component* behaviour);
// What a spawn of the file does first: a parked object of the file taken back
// (TakeParkedObject), else a new one placed (PlaceObject; then bNew is set).
// Null when neither is possible. The caller readies it, then StartSpawned.
Core::GameObject* TakeOrPlaceObject(Core::TiledMapLayer& layer, const Utils::String& name,
                                    const Utils::String& fileName, const Math::Vector3& position, bool& bNew,
                                    ParkedObjects::Preference prefer = nullptr, const void* pContext = nullptr);
// A new object started with its behaviour (StartObject); a taken one kept
// its own and is restarted (ParkedObjects::Restart), the behaviour being null.
void StartSpawned(Core::GameObject& object, bool bNew, CU::Component* behaviour);
// The object's cutscene plays the sequence once and lets the object go when it
// ends. An object without that sequence could never go: it goes at the end of
// the frame instead (logged).
void PlayAndRelease(Core::GameObject& object, const Utils::String& sequence);
// The same, but the object is parked when the sequence ends, for the next
// spawn of its file (an object without the sequence still goes).
void PlayAndPark(Core::GameObject& object, const Utils::String& sequence);
// The body of the object's first rigid-body component, or null.
Phys::RigidBody2D* RigidBodyOf(const Core::GameObject& object);

} // namespace Vozurur
