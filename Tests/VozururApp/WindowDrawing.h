#pragma once
// One window as the 2D pipeline draws it, read from its scene graph: what
// each node covers on the screen, the order in which its pieces are drawn and
// which of them a clipping control cuts away. What the window tests look at
// before they read pixels.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Render2D/core_IClipArea2D.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"

namespace GameApp {

// Under this opacity a drawn piece hides nothing.
const float SEE_THROUGH = 0.02f;

// An area in engine units, y up; empty when nothing is known of it.
struct Area
{
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool known = false;

    float midX() const { return (left + right) / 2.0f; }
    float midY() const { return (bottom + top) / 2.0f; }
    bool contains(float x, float y) const { return known && left <= x && x <= right && bottom <= y && y <= top; }
    // Half a unit of slack for rounding.
    bool within(const Area& outer) const
    {
        return known && outer.known && left >= outer.left - 0.5f && right <= outer.right + 0.5f &&
               bottom >= outer.bottom - 0.5f && top <= outer.top + 0.5f;
    }
    bool overlaps(const Area& other) const
    {
        return known && other.known && left < other.right && other.left < right && bottom < other.top &&
               other.bottom < top;
    }
    std::string text() const
    {
        std::ostringstream out;
        out << "(" << left << ", " << bottom << ") - (" << right << ", " << top << ")";
        return out.str();
    }
};

inline Area FromWorldRect(const Utils::URect<float>& rect)
{
    Area area;
    area.left = rect.left;
    area.right = rect.right;
    area.bottom = rect.top; // a world rectangle keeps the smallest y in top
    area.top = rect.bottom;
    area.known = area.right > area.left && area.top > area.bottom;
    return area;
}

inline const Core::FuiControl* ControlOf(const Core::Node* node)
{
    return node->isControl() ? dynamic_cast<const Core::FuiControl*>(node) : nullptr;
}

// What a node covers on the screen: a control's screen rectangle, else the
// rectangle its entity draws.
inline Area AreaOf(Core::Node* node)
{
    if (const Core::FuiControl* const control = ControlOf(node)) {
        const Core::FuiRect& rect = control->GetScreenRect();
        Area area;
        area.left = rect.left;
        area.bottom = rect.bottom;
        area.right = rect.right;
        area.top = rect.top;
        area.known = rect.right > rect.left && rect.top > rect.bottom;
        return area;
    }
    Core::Entity* const entity = node->getAttachedObject();
    return entity ? FromWorldRect(entity->getWorldRect()) : Area();
}

inline std::string NameOf(const Core::Node* node)
{
    return node ? std::string(node->getName().c_str()) : std::string("(none)");
}

// One window as the 2D pipeline draws it: its layers in order, in each the
// nodes depth first (a node's entity, then its children in name order),
// hidden subtrees and what a clipping control cuts away left out. Every node
// also gets its place in that order and the end of its subtree, so what is
// drawn above a node is what comes after its subtree.
class WindowDrawing
{
public:
    struct Piece
    {
        Core::Node* node;
        Area area;
        float alpha;
    };

    explicit WindowDrawing(Core::FuiWindow* window)
    {
        Area everything;
        everything.left = everything.bottom = -1e9f;
        everything.right = everything.top = 1e9f;
        everything.known = true;
        for (Core::FuiWindowLayer* const layer : window->GetLayers())
            walk(layer, everything, true);
    }

    const std::vector<Piece>& pieces() const { return m_Pieces; }
    const std::vector<Core::Node*>& nodes() const { return m_Order; }
    bool isDrawn(const Core::Node* node) const { return m_Drawn.count(node) != 0; }
    bool isInside(const Core::Node* node, const Core::Node* root) const
    {
        const auto at = m_Place.find(node), span = m_Place.find(root);
        return at != m_Place.end() && span != m_Place.end() && at->second.first >= span->second.first &&
               at->second.first < span->second.second;
    }
    bool isDrawnAbove(const Core::Node* node, const Core::Node* below) const
    {
        const auto at = m_Place.find(node), span = m_Place.find(below);
        return at != m_Place.end() && span != m_Place.end() && at->second.first >= span->second.second;
    }
    // The first piece drawn above the node (outside its subtree) that is not
    // see-through and covers the point; null for none.
    const Piece* coverAt(const Core::Node* node, float x, float y) const
    {
        for (const Piece& piece : m_Pieces)
            if (isDrawnAbove(piece.node, node) && piece.alpha > SEE_THROUGH && piece.area.contains(x, y))
                return &piece;
        return nullptr;
    }
    // The first node of that name, depth first; null for none.
    Core::Node* find(const std::string& name) const
    {
        for (Core::Node* const node : m_Order)
            if (NameOf(node) == name)
                return node;
        return nullptr;
    }

private:
    void walk(Core::Node* node, Area clip, bool bDrawn)
    {
        const size_t place = m_Order.size();
        m_Order.push_back(node);
        bDrawn = bDrawn && node->isVisible();
        if (bDrawn) {
            const Core::IClipArea2D* const area = node->isControl() ? dynamic_cast<const Core::IClipArea2D*>(node) : nullptr;
            // A control wholly outside the clip is left out with all it holds
            // (by the 2D pipeline's own test: one of no area bounds nothing).
            const Utils::URect<float> clipArea(clip.left, clip.bottom, clip.right, clip.top);
            if (area && Core::IClipArea2D::IsCulledBy(clipArea, area->GetClipArea()))
                bDrawn = false;
            else if (area && area->IsClipping())
                clip = FromWorldRect(area->GetClipArea());
        }
        if (bDrawn) {
            m_Drawn.insert(node);
            Core::Entity2D* const entity = dynamic_cast<Core::Entity2D*>(node->getAttachedObject());
            if (entity && entity->isVisible()) {
                Area drawn = FromWorldRect(entity->getWorldRect());
                drawn.left = std::max(drawn.left, clip.left);
                drawn.bottom = std::max(drawn.bottom, clip.bottom);
                drawn.right = std::min(drawn.right, clip.right);
                drawn.top = std::min(drawn.top, clip.top);
                drawn.known = drawn.right > drawn.left && drawn.top > drawn.bottom;
                if (drawn.known)
                    m_Pieces.push_back(Piece{node, drawn, entity->getColor().a});
            }
        }
        for (Core::Node* const child : node->getChildNodes())
            walk(child, clip, bDrawn);
        m_Place[node] = {place, m_Order.size()};
    }

    std::vector<Core::Node*> m_Order;
    std::map<const Core::Node*, std::pair<size_t, size_t>> m_Place;
    std::set<const Core::Node*> m_Drawn;
    std::vector<Piece> m_Pieces;
};

} // namespace GameApp
