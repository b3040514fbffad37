#include "Engine/Scene/core_NodeLink.h"

#include "Engine/Scene/core_Node.h"

namespace Core {

void NodeLink::set(Node* node)
{
    if (node == m_pNode)
        return;
    if (m_pNode) {
        if (m_pPrev)
            m_pPrev->m_pNext = m_pNext;
        else
            m_pNode->m_pLinks = m_pNext;
        if (m_pNext)
            m_pNext->m_pPrev = m_pPrev;
        m_pPrev = m_pNext = nullptr;
    }
    m_pNode = node;
    if (node) {
        m_pNext = node->m_pLinks;
        if (m_pNext)
            m_pNext->m_pPrev = this;
        node->m_pLinks = this;
    }
}

void NodeLink::ClearAll(NodeLink*& head)
{
    while (NodeLink* link = head) {
        head = link->m_pNext;
        link->m_pNode = nullptr;
        link->m_pPrev = link->m_pNext = nullptr;
    }
}

} // namespace Core
