// Where the banner goes on the screen, and the marked controls it moves.
#include "LibAux/Ads/aux_AdBannerLoader.h"

#include "Engine/Input/core_ViewMapping.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "LibAux/Ads/aux_AdBanner.h"
#include "LibAux/Ads/aux_AdInfluence.h"
#include "LibAux/Ads/aux_AdSceneWindows.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Platform/aux_DeviceInfo.h"
#include "RenderDevice/rd_RenderContext.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// The size of the view the current render system draws, in view pixels.
bool CurrentViewSize(float& width, float& height)
{
    const Core::RenderSystem* const system = Core::RenderSystem::GetCurrent();
    const Core::FViewSettings* const view = system ? system->GetViewSettings() : nullptr;
    if (!view)
        return false;
    width = float(view->GetSize().width);
    height = float(view->GetSize().height);
    return true;
}

} // namespace

i32 AdBannerLoader::PlacementType() const
{
    return Settings().GetInt("AdBannerPlacementType", DEFAULT_PLACEMENT);
}

void AdBannerLoader::LayoutCurrent()
{
    AdBanner* const current = GetCurrent();
    if (!current || !current->IsLoaded())
        return;
    const i32 type = PlacementType();
    const Math::Vector2 banner = current->GetSize();
    const float w = banner.x, h = banner.y;
    float W = 0.0f, H = 0.0f;
    if (!CurrentViewSize(W, H))
        Utils::LogError("AdBannerLoader::LayoutCurrent: no render system draws a view; the banner goes to the corner.");

    float x = 0.0f, y = 0.0f;
    switch (type) {
    case 1: x = W - w;          y = 0.0f;           break; // bottom right
    case 2: x = (W - w) / 2.0f; y = 0.0f;           break; // bottom centre
    case 3: x = 0.0f;           y = (H - h) / 2.0f; break; // middle left
    case 4: x = W - w;          y = (H - h) / 2.0f; break; // middle right
    case 5: x = (W - w) / 2.0f; y = (H - h) / 2.0f; break; // centre
    case 6: x = 0.0f;           y = H - h;          break; // top left
    case 7: x = W - w;          y = H - h;          break; // top right
    case 8: x = (W - w) / 2.0f; y = H - h;          break; // top centre
    default: break;                                        // bottom left
    }
    m_BannerRect.left = x;
    m_BannerRect.bottom = y;
    m_BannerRect.right = x + w;
    m_BannerRect.top = y + h;

    SetVisible(m_bShown);

    const float s = ScreenScale();
    const Math::Vector2 centre = ViewToScreen((m_BannerRect.left + m_BannerRect.right) / 2.0f,
                                              (m_BannerRect.bottom + m_BannerRect.top) / 2.0f);
    const Math::Vector2 size((m_BannerRect.right - m_BannerRect.left) / s, (m_BannerRect.top - m_BannerRect.bottom) / s);
    const Math::Vector2 origin = centre - size * 0.5f;
    current->Layout(origin, size, centre, 0.0f);
}

Math::Vector2 AdBannerLoader::ViewToScreen(float x, float y)
{
    Core::ViewMapping mapping;
    if (Rd::RenderContext* const context = DefaultRenderContext())
        mapping.TakeFrom(*context);
    return mapping.MapToUI(x, y);
}

void AdBannerLoader::ApplyInfluence()
{
    const i32 type = PlacementType();
    const float height = m_BannerRect.top - m_BannerRect.bottom;
    Math::Vector3 shift = Math::Vector3::ZERO;
    if (type >= 6 && type <= 8)
        shift.y = -height; // a banner at the top pushes controls down
    else if (type >= 0 && type <= 2)
        shift.y = height;

    Core::FuiManager* const windows = GetCurrentSceneWindows();
    if (!windows)
        return;
    for (Core::FuiWindow* const window : windows->GetVisibleWindows())
        ShiftNode(window, shift);
}

void AdBannerLoader::ShiftNode(Core::Node* node, const Math::Vector3& shift)
{
    if (!node)
        return;
    AdInfluence* const mark = dynamic_cast<AdInfluence*>(node->findComponent(Utils::String(AdInfluence::CLASS_NAME), false));
    if (!mark) {
        for (Core::Node* const child : node->getChildNodes())
            ShiftNode(child, shift);
        return;
    }
    // Once only: showing, hiding and showing again must not move it twice.
    if (mark->IsMoved())
        return;
    node->setPosition(node->getPosition() + shift);
    mark->SetMoved();
}

} // namespace Aux
