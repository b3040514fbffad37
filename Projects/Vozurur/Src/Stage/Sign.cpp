#include "Vozurur/Stage/voz_Sign.h"

#include <algorithm>

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity.h"
#include "Tier0/Utils/util_Debug.h"

namespace Vozurur {

namespace {

const char* const BUBBLE_NODE = "lable";
const char* const BUBBLE_NAME = "help";

// Kept between a moved-in bubble and the edge of the view, in world units.
const float VIEW_MARGIN = 4.0f;

struct Extent
{
    float fLeft = 0.0f, fBottom = 0.0f, fRight = 0.0f, fTop = 0.0f;
    bool bEmpty = true;

    void add(float x0, float y0, float x1, float y1)
    {
        const float fLow[2] = {std::min(x0, x1), std::min(y0, y1)};
        const float fHigh[2] = {std::max(x0, x1), std::max(y0, y1)};
        fLeft = bEmpty ? fLow[0] : std::min(fLeft, fLow[0]);
        fBottom = bEmpty ? fLow[1] : std::min(fBottom, fLow[1]);
        fRight = bEmpty ? fHigh[0] : std::max(fRight, fHigh[0]);
        fTop = bEmpty ? fHigh[1] : std::max(fTop, fHigh[1]);
        bEmpty = false;
    }
};

// What the stage's camera shows now, in world units.
bool CurrentView(Extent& view)
{
    const Core::ISceneDirector* const director = Core::__PTR_GLOBAL->pDirector;
    const Core::CScene* const scene = director ? director->GetCurrentScene() : nullptr;
    const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
    const Core::Camera* const camera = map ? map->getCamera() : nullptr;
    const Core::RenderSystem* const system = Core::__PTR_GLOBAL->pCurrentRenderSystem;
    const Core::FViewSettings* const settings = system ? system->GetViewSettings() : nullptr;
    if (!camera || !settings)
        return false;
    // The camera's position is the view's lower-left corner.
    const Math::Vector3& low = camera->getPosition();
    const float fZoom = camera->getOrthoZoom();
    view.add(low.x, low.y, low.x + float(settings->GetSize().width) * fZoom,
             low.y + float(settings->GetSize().height) * fZoom);
    return true;
}

// The pictures and words under the node as they are at rest: every node at
// the transform it was loaded with, so an opening half played counts as
// opened. Nodes of a bubble are not turned.
void AddRestExtent(const Core::Node* node, const Math::Vector3& origin, const Math::Vector3& scale, Extent& extent)
{
    for (Core::Node* const child : node->getChildNodes()) {
        const Math::Vector3 childOrigin = origin + scale * child->getInitialPosition();
        const Math::Vector3 childScale = scale * child->getInitialScale();
        if (Core::Entity* const entity = child->getAttachedObject()) {
            const Math::AABB& box = entity->getBoundingBox();
            if (box.isFinite()) {
                const Math::Vector3 low = childOrigin + childScale * box.getMinimum();
                const Math::Vector3 high = childOrigin + childScale * box.getMaximum();
                extent.add(low.x, low.y, high.x, high.y);
            }
        }
        AddRestExtent(child, childOrigin, childScale, extent);
    }
}

// How far [low, high] moves to lie inside [viewLow, viewHigh]; one wider
// than the view keeps its start in sight.
float ShiftInto(float fLow, float fHigh, float fViewLow, float fViewHigh)
{
    if (fLow < fViewLow || fHigh - fLow > fViewHigh - fViewLow)
        return fViewLow - fLow;
    if (fHigh > fViewHigh)
        return fViewHigh - fHigh;
    return 0.0f;
}

// The hero meets a sign off the middle of the view (at its side, or where the
// view stops at the level's end), so a bubble can hang past the screen's
// edge: it moves in, as little as it takes, so it stays by its sign.
void MoveInsideView(Core::Node* label, Core::Node* bubble)
{
    bubble->setPosition(bubble->getInitialPosition());
    Extent view;
    if (!CurrentView(view))
        return;
    label->updateDerivedTransform();
    const Math::Vector3& labelScale = label->getDerivedScale();
    if (labelScale.x == 0.0f || labelScale.y == 0.0f)
        return;
    Extent rest;
    AddRestExtent(bubble, label->getDerivedPosition() + labelScale * bubble->getInitialPosition(),
                  labelScale * bubble->getInitialScale(), rest);
    if (rest.bEmpty)
        return;
    const float dx = ShiftInto(rest.fLeft, rest.fRight, view.fLeft + VIEW_MARGIN, view.fRight - VIEW_MARGIN);
    const float dy = ShiftInto(rest.fBottom, rest.fTop, view.fBottom + VIEW_MARGIN, view.fTop - VIEW_MARGIN);
    bubble->setPosition(bubble->getInitialPosition() + Math::Vector3(dx / labelScale.x, dy / labelScale.y, 0.0f));
}

void PlayOnce(Core::Node* bubble, const char* szSequence)
{
    const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(bubble);
    if (Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr)
        cutScene->playAnimation(Utils::String(szSequence), false);
}

} // namespace

Sign* Sign::Create()
{
    return new Sign();
}

Sign::Sign()
{
    setClass(Utils::String(CLASS_NAME));
}

void Sign::showBubble()
{
    const Core::GameObject* const owner = dynamic_cast<Core::GameObject*>(getOwner());
    Core::Node* const label = owner ? owner->findNode(Utils::String(BUBBLE_NODE)) : nullptr;
    if (!label) {
        Utils::LogError("Sign: the sign of type %u has no node \"%s\" to hang its bubble under.", m_nType, BUBBLE_NODE);
        return;
    }
    Core::Node* bubble = label->getChild(Utils::String(BUBBLE_NAME));
    if (!bubble) {
        const Utils::String file = m_nType < NPC1 ? Utils::String::Format("object/what/help%u.obj", m_nType + 1)
                                                  : Utils::String::Format("object/what/npc%u.obj", m_nType - SIGN9);
        bubble = Core::GameObject::createFromFile(Utils::String(BUBBLE_NAME), file);
        if (!bubble) {
            Utils::LogError("Sign: the bubble [%s] cannot be made.", file.c_str());
            return;
        }
        label->addChild(bubble);
    }
    MoveInsideView(label, bubble);
    PlayOnce(bubble, "onshow");
}

void Sign::hideBubble()
{
    const Core::GameObject* const owner = dynamic_cast<Core::GameObject*>(getOwner());
    Core::Node* const label = owner ? owner->findNode(Utils::String(BUBBLE_NODE)) : nullptr;
    if (Core::Node* const bubble = label ? label->getChild(Utils::String(BUBBLE_NAME)) : nullptr)
        PlayOnce(bubble, "onclose");
}

FClass_Sign::FClass_Sign()
{
    bind("Type", &Sign::m_nType).choices(&FClass_Sign::getTypeNames);
}

void FClass_Sign::getTypeNames(CU::Component*, std::vector<Utils::String>& names) const
{
    static const char* const NAMES[] = {"Sign0", "Sign1", "Sign2", "Sign3", "Sign4", "Sign5", "Sign6",
                                        "Sign7", "Sign8", "Sign9", "Npc1",  "Npc2",  "Npc3"};
    names.assign(std::begin(NAMES), std::end(NAMES));
}

} // namespace Vozurur
