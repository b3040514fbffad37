// Windows and the window manager draw through the 2D pipeline: each layer or
// loose control as one control tree, and the blurred background between the
// windows of the stack.
#include <algorithm>

#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"

namespace Core {

namespace {

RenderPipeline2D* Pipeline()
{
    return __PTR_GLOBAL->pRenderPipeline2D;
}

} // namespace

void FuiWindow::Draw()
{
    RenderPipeline2D* const pipeline = Pipeline();
    if (!pipeline || !isVisible())
        return;
    for (FuiWindowLayer* const layer : m_Layers)
        pipeline->DrawControl(layer);
}

void FuiManager::Draw()
{
    RenderPipeline2D* const pipeline = Pipeline();
    if (!pipeline || !m_pRootNode->isVisible())
        return;
    for (Node* const child : m_pRootNode->getChildNodes()) {
        FuiWindow* const window = child->getKind() == FuiControl::KIND_WINDOW ? dynamic_cast<FuiWindow*>(child) : nullptr;
        if (window && std::find(m_VisibleWindows.begin(), m_VisibleWindows.end(), window) != m_VisibleWindows.end())
            continue;
        if (window)
            window->Draw();
        else
            pipeline->DrawControl(child);
    }
    const bool bBlur = IsBlurActive();
    for (FuiWindow* const window : m_VisibleWindows) {
        if (bBlur && window == m_pBlurTarget)
            DrawBlurredBackground();
        window->Draw();
    }
    // The target left the stack from the top: the whole picture fades out blurred.
    if (bBlur && !m_pBlurTarget)
        DrawBlurredBackground();
}

void FuiManager::DrawBlurredBackground()
{
    PostProcess* const chain = MainPostProcess();
    RenderPipeline2D* const pipeline = Pipeline();
    if (!chain || !pipeline || !__PTR_GLOBAL->bNoTransition || chain->GetStage() != STAGE_WINDOW_MANAGER)
        return;
    pipeline->Flush();
    chain->Render();
    pipeline->BeginFrame();
}

} // namespace Core
