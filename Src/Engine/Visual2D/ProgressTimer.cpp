#include "Engine/Visual2D/core_ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Tier0/Math/math_Math.h"

namespace Core {

namespace {

const u32 PRIMITIVE_TRIANGLE_STRIP = 4;
const u32 PRIMITIVE_TRIANGLE_FAN = 5;

// The picture's corners in sweep order, starting at the top-right.
Math::Vector2 BoundaryPoint(u32 index, bool reverse)
{
    static const Math::Vector2 forward[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    static const Math::Vector2 backward[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    if (index > 3)
        return Math::Vector2(0.0f, 0.0f);
    return reverse ? backward[index] : forward[index];
}

} // namespace

ProgressTimer::ProgressTimer()
{
    setClass(GetEngineClass<ProgressTimer>());
}

ProgressTimer::~ProgressTimer()
{
    Simple2D::setImage(nullptr, false); // the inner sprite's frame, not ours
    Utils::SafeRelease(m_pInnerSprite);
}

ProgressTimer* ProgressTimer::create(const Utils::String& imageFile, u32 type, float progress)
{
    Sprite* inner = Sprite::create(imageFile, Utils::URect<int>());
    if (!inner)
        return nullptr;
    ProgressTimer* timer = new ProgressTimer();
    timer->m_pInnerSprite = inner;
    timer->Entity::setFileName(imageFile);
    timer->Simple2D::setImage(inner->getImage(), false);
    timer->setType(type);
    timer->setProgress(progress);
    timer->updateBlendFunc();
    return timer;
}

void ProgressTimer::setType(u32 type)
{
    if (type == m_nType)
        return;
    struct Shape
    {
        Math::Vector2 anchor;
        bool reverse;
        bool setsRate;
        Math::Vector2 rate;
        u32 primitive;
    };
    static const Shape shapes[6] = {
        {{0.5f, 0.5f}, true, false, {0, 0}, PRIMITIVE_TRIANGLE_FAN},
        {{0.5f, 0.5f}, false, false, {0, 0}, PRIMITIVE_TRIANGLE_FAN},
        {{0.0f, 0.5f}, false, true, {1, 0}, PRIMITIVE_TRIANGLE_STRIP},
        {{1.0f, 0.5f}, false, true, {1, 0}, PRIMITIVE_TRIANGLE_STRIP},
        {{0.5f, 0.0f}, false, true, {0, 1}, PRIMITIVE_TRIANGLE_STRIP},
        {{0.5f, 1.0f}, false, true, {0, 1}, PRIMITIVE_TRIANGLE_STRIP},
    };
    if (type < 6) {
        const Shape& shape = shapes[type];
        if (m_pInnerSprite)
            m_pInnerSprite->setAnchorPoint(shape.anchor);
        m_bReverse = shape.reverse;
        if (shape.setsRate)
            m_BarRate = shape.rate;
        setPrimitiveType(shape.primitive);
    }
    if (m_pInnerSprite)
        m_LocalBox = m_pInnerSprite->getBoundingBox();
    notifyMoved();
    m_nType = type;
    m_Vertices.clear();
    const float progress = m_fProgress;
    m_fProgress = -1.0f;
    setProgress(progress);
}

void ProgressTimer::setProgress(float progress)
{
    // NaN counts as 0, like any value below the range.
    const float clamped = progress > 0.0f ? std::min(progress, 100.0f) : 0.0f;
    if (clamped == m_fProgress)
        return;
    m_fProgress = clamped;
    rebuild();
}

void ProgressTimer::rebuild()
{
    if (m_nType >= HORIZONTAL_LR && m_nType <= VERTICAL_TB)
        updateBar();
    else if (m_nType == RADIAL_CCW || m_nType == RADIAL_CW)
        updateRadial();
}

void ProgressTimer::reset()
{
    const u32 type = m_nType;
    m_nType = TYPE_NONE;
    setType(type);
}

void ProgressTimer::setImage(const Utils::String& fileName)
{
    if (fileName == getFileName() || !m_pInnerSprite)
        return;
    Entity::setFileName(fileName);
    m_pInnerSprite->setFileName(fileName);
    Simple2D::setImage(m_pInnerSprite->getImage(), false);
    updateBlendFunc();
    const u32 type = m_nType;
    m_nType = TYPE_NONE;
    setType(type);
}

Math::Vector2 ProgressTimer::getMidpoint() const
{
    return m_pInnerSprite ? m_pInnerSprite->getAnchorPoint() : Math::Vector2(0.0f, 0.0f);
}

void ProgressTimer::setAlphaPoint(Vertex& vertex, const Math::Vector2& alpha) const
{
    if (!m_pInnerSprite) {
        vertex.u = vertex.v = vertex.x = vertex.y = vertex.z = 0.0f;
        return;
    }
    const Vertex* quad = m_pInnerSprite->getVertices();
    const TextureAtlas::IMAGE* frame = m_pInnerSprite->getImage();
    const bool rotated = frame && frame->m_bRotated;
    const float wx = rotated ? alpha.y : alpha.x;
    const float wy = rotated ? alpha.x : alpha.y;
    vertex.u = quad[0].u * (1.0f - wx) + quad[3].u * wx;
    vertex.v = quad[0].v * (1.0f - wy) + quad[3].v * wy;
    Math::Vector3 corners[4];
    m_pInnerSprite->getCorners(corners);
    vertex.x = corners[0].x * (1.0f - alpha.x) + corners[3].x * alpha.x;
    vertex.y = corners[0].y * (1.0f - alpha.y) + corners[3].y * alpha.y;
    vertex.z = 0.0f;
}

void ProgressTimer::updateBar()
{
    const float alpha = m_fProgress / 100.0f;
    const Math::Vector2 mid = getMidpoint();
    const float half[2] = {((1.0f - m_BarRate.x) + alpha * m_BarRate.x) * 0.5f,
                           ((1.0f - m_BarRate.y) + alpha * m_BarRate.y) * 0.5f};
    const float centre[2] = {mid.x, mid.y};
    float lo[2], hi[2];
    for (int axis = 0; axis < 2; ++axis) {
        lo[axis] = centre[axis] - half[axis];
        hi[axis] = centre[axis] + half[axis];
        if (lo[axis] < 0.0f) {
            hi[axis] -= lo[axis];
            lo[axis] = 0.0f;
        }
        if (hi[axis] > 1.0f) {
            lo[axis] -= hi[axis] - 1.0f;
            hi[axis] = 1.0f;
        }
    }
    if (m_Vertices.size() != 4)
        allocVertices(4);
    const Math::Vector2 points[4] = {{lo[0], hi[1]}, {lo[0], lo[1]}, {hi[0], hi[1]}, {hi[0], lo[1]}};
    for (int i = 0; i < 4; ++i)
        setAlphaPoint(m_Vertices[i], points[i]);
    addDirtyBits(DIRTY_COLOURS);
}

void ProgressTimer::updateRadial()
{
    const float alpha = m_fProgress / 100.0f;
    const Math::Vector2 mid = getMidpoint();
    const float angle = 2.0f * Math::PI * (m_bReverse ? alpha : 1.0f - alpha);
    // The edge of the swept region, starting straight above the pivot.
    const Math::Vector2 up(0.0f, 1.0f - mid.y);
    const float c = std::cos(angle), s = std::sin(angle);
    const Math::Vector2 P = mid + Math::Vector2(up.x * c - up.y * s, up.x * s + up.y * c);

    u32 index = 0;
    Math::Vector2 hit(mid.x, 1.0f);
    if (alpha == 0.0f) {
        index = 0;
    } else if (alpha == 1.0f) {
        index = 4;
    } else {
        float minT = 3.4028235e38f;
        for (u32 i = 0; i <= 4; ++i) {
            Math::Vector2 A = BoundaryPoint(i % 4, m_bReverse);
            Math::Vector2 C = BoundaryPoint((i + 3) % 4, m_bReverse);
            // The top edge is split at the top middle.
            if (i == 0)
                C = A + (C - A) * (1.0f - mid.x);
            else if (i == 4)
                A = A + (C - A) * (1.0f - mid.x);
            float sAlong = 0.0f, tAlong = 0.0f;
            if (!Math::lineIntersect(A, C, mid, P, &sAlong, &tAlong))
                continue;
            if ((i == 0 || i == 4) && !(sAlong >= 0.0f && sAlong <= 1.0f))
                continue;
            if (tAlong >= 0.0f && tAlong < minT) {
                minT = tAlong;
                index = i;
            }
        }
        hit = mid + (P - mid) * minT;
    }

    const u32 count = index + 3;
    if (m_Vertices.size() != count) {
        allocVertices(count);
        setAlphaPoint(m_Vertices[0], mid);
        setAlphaPoint(m_Vertices[1], Math::Vector2(mid.x, 1.0f));
        for (u32 i = 0; i < index; ++i)
            setAlphaPoint(m_Vertices[2 + i], BoundaryPoint(i, m_bReverse));
    }
    setAlphaPoint(m_Vertices[count - 1], hit);
    addDirtyBits(DIRTY_COLOURS);
}

} // namespace Core
