#include "Component/cu_Object.h"

#include <algorithm>

#include "Component/cu_ComponentService.h"

namespace CU {

// The component list and the child list differ only in these parts.
struct Object::List
{
    std::vector<Component*> Object::*items;
    Object* Component::*link;
    bool (Object::*canAdd)(Component*);
    bool (Object::*canRemove)(Component*, bool);
    void (Object::*onAdded)(Component*);
    void (Object::*onRemoved)(Component*);
};

const Object::List& Object::componentList()
{
    static const List s_List = {&Object::m_Components, &Component::m_pOwner, &Object::canAddComponent,
                                &Object::canRemoveComponent, &Object::onComponentAdded, &Object::onComponentRemoved};
    return s_List;
}

const Object::List& Object::childList()
{
    static const List s_List = {&Object::m_Children, &Component::m_pParent, &Object::canAddChild,
                                &Object::canRemoveChild, &Object::onChildAdded, &Object::onChildRemoved};
    return s_List;
}

namespace {

u32 ClassIdOf(const Utils::String& className, bool& known)
{
    const FClass* target = ComponentService::getInstance()->FindClass(className);
    known = target != nullptr;
    return known ? target->getId() : 0;
}

bool Matches(const Component* item, u32 classId, bool kindOf)
{
    return kindOf ? item->isKindOf(classId) : item->isClass(classId);
}

} // namespace

Object::Object()
{
    setClass(ComponentService::getInstance()->GetObjectClass());
}

Object::~Object()
{
    // Running in the base part already: the hooks called here are Object's own.
    removeAllComponents(true);
    if (Object* parent = getParent()) {
        parent->detach(childList(), this);
        m_pParent = nullptr;
    }
    removeAllChildren(true);
}

bool Object::add(const List& list, Component* item)
{
    if (!item || !(this->*list.canAdd)(item))
        return false;
    item->*list.link = this;
    (this->*list.items).push_back(item);
    (this->*list.onAdded)(item);
    return true;
}

bool Object::remove(const List& list, Component* item, bool release)
{
    if (!item || !(this->*list.canRemove)(item, release))
        return false;
    if (!detach(list, item))
        return false; // the list held no reference of it, so none is released
    if (release)
        item->Release();
    return true;
}

bool Object::detach(const List& list, Component* item)
{
    std::vector<Component*>& items = this->*list.items;
    const std::vector<Component*>::iterator it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
        return false;
    items.erase(it);
    item->*list.link = nullptr;
    (this->*list.onRemoved)(item);
    return true;
}

void Object::removeAll(const List& list, bool release)
{
    // The list is emptied first, so hooks that change it cannot upset the walk.
    std::vector<Component*> items;
    items.swap(this->*list.items);
    for (Component* item : items) {
        item->*list.link = nullptr;
        (this->*list.onRemoved)(item);
        if (release)
            item->Release();
    }
}

void Object::removeByClass(const List& list, u32 classId, bool kindOf, bool release)
{
    std::vector<Component*>& items = this->*list.items;
    // The matches leave the list in their order and the others keep theirs;
    // a destructor runs this for every node, so a few matches are held on
    // the stack rather than in a new list.
    size_t nRemoved = 0;
    for (Component* const item : items)
        nRemoved += Matches(item, classId, kindOf) ? 1 : 0;
    if (nRemoved == 0)
        return;
    const size_t LOCAL = 16;
    Component* local[LOCAL];
    std::vector<Component*> spilled;
    Component** removed = local;
    if (nRemoved > LOCAL) {
        spilled.resize(nRemoved);
        removed = spilled.data();
    }
    size_t nKept = 0, nTaken = 0;
    for (Component* const item : items) {
        if (Matches(item, classId, kindOf))
            removed[nTaken++] = item;
        else
            items[nKept++] = item;
    }
    items.resize(nKept);
    for (size_t i = 0; i < nRemoved; ++i) {
        Component* const item = removed[i];
        item->*list.link = nullptr;
        (this->*list.onRemoved)(item);
        if (release)
            item->Release();
    }
}

Component* Object::findIn(const List& list, u32 classId, bool kindOf) const
{
    for (Component* item : this->*list.items)
        if (Matches(item, classId, kindOf))
            return item;
    return nullptr;
}

void Object::removeByClass(const List& list, const Utils::String& className, bool kindOf, bool release)
{
    bool known;
    const u32 classId = ClassIdOf(className, known);
    if (known)
        removeByClass(list, classId, kindOf, release);
}

Component* Object::findIn(const List& list, const Utils::String& className, bool kindOf) const
{
    bool known;
    const u32 classId = ClassIdOf(className, known);
    return known ? findIn(list, classId, kindOf) : nullptr;
}

bool Object::addComponent(Component* component) { return add(componentList(), component); }
bool Object::removeComponent(Component* component, bool release) { return remove(componentList(), component, release); }
void Object::removeAllComponents(bool release) { removeAll(componentList(), release); }
void Object::removeComponentsByClass(u32 classId, bool kindOf, bool release) { removeByClass(componentList(), classId, kindOf, release); }
void Object::removeComponentsByClass(const Utils::String& className, bool kindOf, bool release) { removeByClass(componentList(), className, kindOf, release); }
Component* Object::findComponent(u32 classId, bool kindOf) const { return findIn(componentList(), classId, kindOf); }
Component* Object::findComponent(const Utils::String& className, bool kindOf) const { return findIn(componentList(), className, kindOf); }

bool Object::addChild(Component* child) { return add(childList(), child); }
bool Object::removeChild(Component* child, bool release) { return remove(childList(), child, release); }
void Object::removeAllChildren(bool release) { removeAll(childList(), release); }
void Object::removeChildrenByClass(u32 classId, bool kindOf, bool release) { removeByClass(childList(), classId, kindOf, release); }
void Object::removeChildrenByClass(const Utils::String& className, bool kindOf, bool release) { removeByClass(childList(), className, kindOf, release); }
Component* Object::findChild(u32 classId, bool kindOf) const { return findIn(childList(), classId, kindOf); }
Component* Object::findChild(const Utils::String& className, bool kindOf) const { return findIn(childList(), className, kindOf); }

void Object::initialize()
{
    if (!m_bInitialized) {
        m_bInitialized = true;
        onInitialize();
    }
    // Indexed walks: a hook may add to the lists while they run.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* component = m_Components[i];
        if (!component->m_bInitialized) {
            component->m_bInitialized = true;
            component->onInitialize();
        }
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->initialize();
}

void Object::collectByClass(std::vector<Component*>& out, u32 classId, bool kindOf)
{
    Component::collectByClass(out, classId, kindOf);
    for (Component* component : m_Components)
        component->collectByClass(out, classId, kindOf);
    for (Component* child : m_Children)
        child->collectByClass(out, classId, kindOf);
}

bool Object::canAddComponent(Component*) { return true; }
bool Object::canAddChild(Component*) { return true; }
bool Object::canRemoveComponent(Component*, bool) { return true; }
bool Object::canRemoveChild(Component*, bool) { return true; }
void Object::onComponentAdded(Component*) {}
void Object::onComponentRemoved(Component*) {}
void Object::onChildAdded(Component*) {}
void Object::onChildRemoved(Component*) {}

} // namespace CU
