#include "FuiFrameEntity.h"

#include <algorithm>
#include <cmath>

namespace Core {

namespace {

// A box edge from outside values; the box must stay ordered and finite.
float Finite(float f)
{
    return std::isfinite(f) ? f : 0.0f;
}

} // namespace

FuiFrameEntity* FuiFrameEntity::create(const Utils::String& fileName)
{
    FuiFrameEntity* const frame = new FuiFrameEntity();
    frame->setFileName(fileName);
    return frame;
}

void FuiFrameEntity::setFrameSize(const Utils::Dim<float>& size)
{
    m_Size = size;
    rebuildBox();
}

void FuiFrameEntity::setAnchorPoint(const Math::Vector2& anchor)
{
    m_vAnchor = anchor;
    rebuildBox();
}

void FuiFrameEntity::rebuildBox()
{
    const float fLeft = Finite(-m_vAnchor.x * m_Size.width);
    const float fBottom = Finite(-m_vAnchor.y * m_Size.height);
    const float fRight = Finite(fLeft + m_Size.width);
    const float fTop = Finite(fBottom + m_Size.height);
    m_Box.setExtents(std::min(fLeft, fRight), std::min(fBottom, fTop), 0.0f, std::max(fLeft, fRight),
                     std::max(fBottom, fTop), 0.0f);
    notifyMoved();
}

} // namespace Core
