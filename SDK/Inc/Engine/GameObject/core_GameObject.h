#pragma once
// The node a content file becomes in the scene: an object file's stored tree
// (nodes, entities, actors, a cutscene) or any other content file's entity
// wrapped in a node. Creatures, items, doors and effects are game objects; the
// game finds their parts by name, asks for their bounds and plays their
// cutscene sequences by name. The 2D pipeline draws one as a single unit.
#include <map>

#include "Engine/Scene/core_Node.h"
#include "Tier0/Utils/util_Rect.h"

namespace Core {

class CutScene;

class GameObject : public Node
{
public:
    typedef std::map<Utils::String, Node*> NamedNodeMap;

    // A new empty game object (one reference): no parent, at the origin,
    // identity orientation, unit scale.
    static GameObject* create(const Utils::String& name);
    // The object a content file makes, with the given name and the file name
    // kept (one reference): an "obj" file gives its stored game object, any
    // other file its entity attached to a new game object. Null when the file
    // cannot be loaded or gives nothing of the kind.
    static GameObject* createFromFile(const Utils::String& name, const Utils::String& fileName);

    // Replaces the object's content (entities, child nodes, cutscene) with the
    // file's, keeping its name, parent, transform, actors and other components;
    // cutscene sequences that were running play on again. True for the file it
    // already shows; false for an empty name or a file that cannot be loaded
    // (the content stays).
    bool loadFile(const Utils::String& fileName);
    const Utils::String& getFileName() const { return m_FileName; }

    // The node filed under the name, or null.
    Node* findNode(const Utils::String& name) const;
    // Files the node under its own name; an entry of that name stays. Null is ignored.
    void registerNamedNode(Node* node);
    // Named nodes of the loaded content (a reload files those of the new content).
    const NamedNodeMap& getNamedNodes() const { return m_NamedNodes; }

    // The bounds of every entity of the subtree in the object's own frame,
    // computed on first use after creation or a reload and kept: later moves of
    // parts do not refresh them.
    const Math::AABB& getLocalBounds();
    // The local bounds through the world matrix: minimum x (left), minimum y
    // (top), maximum x (right), maximum y (bottom).
    Utils::URect<float> getWorldRect();

    // The cutscene child, or null.
    CutScene* getCutScene() const { return m_pCutScene; }
    // The registration name of the first running sequence of the cutscene; empty
    // without a cutscene or when it runs none.
    Utils::String getAnimName() const;
    // With a cutscene: stops all it runs, plays the named sequence looping (an
    // empty or unknown name plays nothing) and keeps the name as its current one.
    void setAnimName(const Utils::String& name);

protected:
    explicit GameObject(const Utils::String& name);
    // Lets go of the cutscene (the child list frees it).
    ~GameObject() override;

    // A cutscene child becomes the object's cutscene (a previous one is removed
    // and released); other children go to the node.
    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

private:
    // Moves the components and children of the loaded object here, in order.
    void adoptContent(GameObject* loaded);
    std::vector<Utils::String> getRunningSequenceNames() const;

    Utils::String m_FileName;            // the content file shown
    CutScene* m_pCutScene = nullptr;     // a child (the child list owns it)
    Math::AABB m_LocalBounds;            // cached, see getLocalBounds
    bool m_bBoundsDirty = true;
    NamedNodeMap m_NamedNodes;           // not owning: nodes of the subtree
};

} // namespace Core
