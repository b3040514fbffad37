#include "Engine/Level/core_IsoObject.h"

#include "Engine/GameObject/core_GameObject.h"

namespace Core {

IsoObject* IsoObject::Create(GameObject* node, const Utils::Point<int>& gridPosition, const Utils::Dim<int>& size,
                             u32 nKind)
{
    return new IsoObject(node, gridPosition, size, nKind);
}

IsoObject::IsoObject(GameObject* node, const Utils::Point<int>& gridPosition, const Utils::Dim<int>& size, u32 nKind)
    : m_pNode(node), m_GridPosition(gridPosition), m_Size(size), m_nKind(nKind)
{
    if (m_pNode)
        m_pNode->AddRef();
    updateFootprint();
}

IsoObject::~IsoObject()
{
    Utils::SafeRelease(m_pShadowNode);
    Utils::SafeRelease(m_pNode);
}

Utils::Dim<int> IsoObject::getFootprintSize() const
{
    return m_bRotated ? Utils::Dim<int>(m_Size.height, m_Size.width) : m_Size;
}

void IsoObject::setGridPosition(const Utils::Point<int>& locale)
{
    m_GridPosition = locale;
    updateFootprint();
}

void IsoObject::setRotated(bool bRotated)
{
    m_bRotated = bRotated;
    updateFootprint();
}

void IsoObject::updateFootprint()
{
    const Utils::Dim<int> size = getFootprintSize();
    m_FootprintMin = m_GridPosition;
    m_FootprintMax = Utils::Point<int>(m_GridPosition.x + size.width, m_GridPosition.y + size.height);
}

void IsoObject::setShadowNode(Node* shadow)
{
    if (shadow == m_pShadowNode)
        return;
    if (shadow)
        shadow->AddRef();
    Utils::SafeRelease(m_pShadowNode);
    m_pShadowNode = shadow;
}

IsoCharacter* IsoCharacter::Create(GameObject* node, bool bFree)
{
    return new IsoCharacter(node, bFree);
}

IsoCharacter::IsoCharacter(GameObject* node, bool bFree)
    : IsoObject(node, Utils::Point<int>(0, 0), Utils::Dim<int>(1, 1), KIND_OBJECT), m_bFree(bFree)
{
}

} // namespace Core
