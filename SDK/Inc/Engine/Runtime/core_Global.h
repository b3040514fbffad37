#pragma once
// The global pointer table: the one place every part of the engine and the game
// reaches the engine-wide objects (the root and its devices, the director, the
// class service, the render pipelines...). One static object, reached through
// Core::__PTR_GLOBAL; fields are plain pointers and flags, null or zero until
// start-up fills them (the root, or the test fixture before the root exists).
#include "Tier0/Utils/util_Types.h"

namespace Utils {
class SystemInfo;
class Settings;
} // namespace Utils
namespace CU {
class ComponentService;
class LoaderRegistry;
class FClass;
} // namespace CU
namespace Core {
class RenderSystem;
class ISceneDirector;
class Root;
class RenderPipeline2D;
class RenderPipeline;
class Camera;
class ResourceCache;

class __INTERNAL_PTR_GLOBAL {
public:
    virtual ~__INTERNAL_PTR_GLOBAL();

    RenderSystem* pCurrentRenderSystem = nullptr;  // the render system that began a frame last
    ISceneDirector* pDirector = nullptr;           // the scene director, which knows the main render system
    Root* pRoot = nullptr;                         // the engine root and its devices
    Utils::SystemInfo* pSystemInfo = nullptr;      // device type, screen and application facts
    CU::ComponentService* pClassService = nullptr; // the class registry
    CU::LoaderRegistry* pLoaderRegistry = nullptr; // file handlers and loaded files
    Utils::Settings* pSettings = nullptr;          // the persistent key/value store
    void* pRootViewController = nullptr;           // platform object modal screens are shown on
    u8 bRotating = 0;                              // 1 while the interface rotates
    CU::FClass** ppClassTable = nullptr;           // the engine's fixed class table
    RenderPipeline2D* pRenderPipeline2D = nullptr; // the 2D render pipeline
    RenderPipeline* pRenderPipeline = nullptr;     // the 3D render pipeline
    u8 bNoTransition = 1;                          // 1 while no scene transition runs: post effects allowed
    Camera* pUICamera = nullptr;                   // the user-interface camera "UICAMERA"
    ResourceCache* pResourceCache = nullptr;       // shared fallback resources
    u8 bToolMode = 0;                              // editing tools: no initial visibility, no actor start
};

// Set statically to the one table; never null.
extern __INTERNAL_PTR_GLOBAL* const __PTR_GLOBAL;

} // namespace Core
