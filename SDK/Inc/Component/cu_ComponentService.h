#pragma once
// The class registry: every class descriptor by registered name and by class id.
// Classes register under their parent's name, parents first; the registry owns
// the descriptors until program exit.
#include <map>
#include <string>

#include "Component/cu_Class.h"

namespace CU {

class ComponentService
{
public:
    // Built on first use with "CU.Component" and "CU.Object" registered.
    static ComponentService* getInstance();

    // Refuses (false) a null descriptor and one already registered somewhere.
    // A name that is registered already answers true and the descriptor is not
    // taken (the caller keeps it). An empty parent name registers a root. An
    // unknown parent, or a parent that already has a subclass of the same id, is
    // logged and refused. Otherwise the service owns the descriptor: true.
    bool RegisterClass(FClass* descriptor, const Utils::String& parentName);
    // Builds a D and registers it; a D that was not taken is deleted. Answers the
    // descriptor registered under D's name afterwards, or null when refused.
    // Takes a class without subclasses out and deletes its descriptor (a test
    // suite undoes its own registration; no object of the class may be left).
    // False, changing nothing, for an unknown name, a class with subclasses
    // and the two root classes.
    bool UnregisterClass(const Utils::String& name);
    template <class D> FClass* Register(const Utils::String& parentName)
    {
        D* descriptor = new D();
        const Utils::String name = descriptor->getName();
        const bool accepted = RegisterClass(descriptor, parentName);
        FClass* registered = accepted ? FindClass(name) : nullptr;
        if (registered != descriptor)
            delete descriptor;
        return registered;
    }

    FClass* FindClass(const Utils::String& name) const;
    FClass* FindClass(u32 id) const;

    // Creates an object of a registered class through its descriptor, with a
    // copy of the values applied; one reference for the caller. Null for an
    // unknown or abstract class.
    Component* CreateObject(const Utils::String& className, const IValueSet* values = nullptr) const;
    Component* CreateObject(u32 classId, const IValueSet* values = nullptr) const;

    // The root descriptors, kept for the Component and Object constructors.
    FClass* GetComponentClass() const { return m_pComponentClass; }
    FClass* GetObjectClass() const { return m_pObjectClass; }

private:
    ComponentService();
    ~ComponentService();
    ComponentService(const ComponentService&) = delete;
    ComponentService& operator=(const ComponentService&) = delete;

    Component* Create(FClass* descriptor, const IValueSet* values) const;

    std::map<std::string, FClass*> m_ByName; // owns every descriptor
    std::map<u32, FClass*> m_ById;           // the first class of an id wins
    FClass* m_pComponentClass = nullptr;
    FClass* m_pObjectClass = nullptr;
};

} // namespace CU
