#pragma once
// A link to a node that holds no reference and empties itself when the node is
// destroyed. For holders that must not keep a node alive (a cutscene track's
// target, which may be the very object that owns the track) but must never
// reach it once it is gone.
namespace Core {

class Node;

class NodeLink
{
public:
    NodeLink() = default;
    ~NodeLink() { set(nullptr); }
    NodeLink(const NodeLink&) = delete;
    NodeLink& operator=(const NodeLink&) = delete;

    Node* get() const { return m_pNode; }
    // Leaves the previous node's list and joins the new one's; null unlinks.
    void set(Node* node);

private:
    friend class Node;
    // The node is being destroyed: every link to it becomes null.
    static void ClearAll(NodeLink*& head);

    Node* m_pNode = nullptr;
    NodeLink* m_pPrev = nullptr; // in the node's list of links
    NodeLink* m_pNext = nullptr;
};

} // namespace Core
