#pragma once
// A scene director as the render systems see it, for tests below the
// director: it names the main render system and counts the resizes it hears;
// it has no scene.
// Installed in the global pointer table for its own length.
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Runtime/core_Global.h"

namespace RenderTest {

class StubDirector : public Core::ISceneDirector
{
public:
    explicit StubDirector(Core::RenderSystem* main = nullptr)
        : m_pMain(main), m_pPrevious(Core::__PTR_GLOBAL->pDirector)
    {
        Core::__PTR_GLOBAL->pDirector = this;
    }
    ~StubDirector() override { Core::__PTR_GLOBAL->pDirector = m_pPrevious; }
    StubDirector(const StubDirector&) = delete;
    StubDirector& operator=(const StubDirector&) = delete;

    Core::RenderSystem* GetMainRenderSystem() const override { return m_pMain; }
    void OnWindowResized() override { ++m_nResized; }
    Core::CScene* GetCurrentScene() const override { return nullptr; }

    Core::RenderSystem* m_pMain;
    int m_nResized = 0;

private:
    Core::ISceneDirector* m_pPrevious;
};

} // namespace RenderTest
