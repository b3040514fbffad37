#pragma once
// A component that owns two ordered lists: its components and its children.
// Adding takes over the caller's reference; removing with the release flag, or
// destroying the object, releases it. Derived classes accept, refuse and react
// to changes through the can-add, can-remove, added and removed hooks.
#include "Component/cu_Component.h"

namespace CU {

class Object : public Component
{
public:
    // Count 1, empty lists, the "CU.Object" descriptor.
    Object();

    // Null and refused components are not added (false). Otherwise the component's
    // owner becomes this object, it is appended and onComponentAdded runs.
    bool addComponent(Component* component);
    // canRemoveComponent may refuse (false). A component in the list is erased,
    // loses its owner, onComponentRemoved runs and, with release, the list's
    // reference is released. False when it was not in the list (nothing released).
    bool removeComponent(Component* component, bool release);
    // Every component, without asking canRemoveComponent.
    void removeAllComponents(bool release);
    void removeComponentsByClass(const Utils::String& className, bool kindOf, bool release);
    void removeComponentsByClass(u32 classId, bool kindOf, bool release);
    // First component in list order of the class (or a kind of it); null when none.
    Component* findComponent(const Utils::String& className, bool kindOf) const;
    Component* findComponent(u32 classId, bool kindOf) const;
    const std::vector<Component*>& getComponents() const { return m_Components; }

    // The same for the child list and the parent link.
    bool addChild(Component* child);
    bool removeChild(Component* child, bool release);
    void removeAllChildren(bool release);
    void removeChildrenByClass(const Utils::String& className, bool kindOf, bool release);
    void removeChildrenByClass(u32 classId, bool kindOf, bool release);
    Component* findChild(const Utils::String& className, bool kindOf) const;
    Component* findChild(u32 classId, bool kindOf) const;
    const std::vector<Component*>& getChildren() const { return m_Children; }

    // This object's hook once, then the hook of each component not yet
    // initialised, then initialize of each child.
    void initialize() override;
    using Component::collectByClass;
    // This object, then each component, then each child (depth first).
    void collectByClass(std::vector<Component*>& out, u32 classId, bool kindOf) override;

protected:
    ~Object() override;

    virtual bool canAddComponent(Component* component);
    virtual bool canAddChild(Component* child);
    virtual bool canRemoveComponent(Component* component, bool release);
    virtual bool canRemoveChild(Component* child, bool release);
    virtual void onComponentAdded(Component* component);
    virtual void onComponentRemoved(Component* component);
    virtual void onChildAdded(Component* child);
    virtual void onChildRemoved(Component* child);

private:
    friend class Component;
    struct List;
    static const List& componentList();
    static const List& childList();

    bool add(const List& list, Component* item);
    bool remove(const List& list, Component* item, bool release);
    // Takes the item out without asking the can-remove hook; false when absent.
    bool detach(const List& list, Component* item);
    void removeAll(const List& list, bool release);
    void removeByClass(const List& list, u32 classId, bool kindOf, bool release);
    void removeByClass(const List& list, const Utils::String& className, bool kindOf, bool release);
    Component* findIn(const List& list, u32 classId, bool kindOf) const;
    Component* findIn(const List& list, const Utils::String& className, bool kindOf) const;

    std::vector<Component*> m_Components; // one reference each
    std::vector<Component*> m_Children;   // one reference each
};

} // namespace CU
