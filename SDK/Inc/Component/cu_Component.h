#pragma once
// Base of every engine and game class that content can create: a
// reference-counted object that knows its class descriptor, the object holding
// it as a component (its owner) and the object holding it as a child (its parent).
#include <vector>

#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace CU {

class FClass;
class IObjectLoader;
class IValue;
class IValueSet;
class Object;

class Component : public Utils::RefCount
{
public:
    // One object stored in a content file, as a loader reads it. Owned by the loader.
    struct CreateData
    {
        CreateData();
        ~CreateData();
        CreateData(const CreateData&) = delete;
        CreateData& operator=(const CreateData&) = delete;

        // Copies the bytes (null or 0 bytes clears them).
        void setExtraBytes(const void* data, u32 size);

        u32 m_nObjectId;           // unique within the file; 0 is the file's root object
        Utils::String m_ClassName; // registered class name ("Core.Sprite")
        FClass* m_pClass;          // resolved when the loader instantiates; null when unknown
        IValueSet* m_pValues;      // owned stored values; may be null
        Component* m_pObject;      // the created object (not owned); null until created
        u8* m_pExtraBytes;         // owned raw bytes a reader attached; null when none
        u32 m_nExtraSize;          // count of m_pExtraBytes
    };

    // Count 1, no owner, no parent, the "CU.Component" descriptor, not initialised.
    Component();

    // Offered a value whose name is no property of the class; true when used.
    virtual bool setDynamicValue(const IValue* value);
    // A new value for a name that is no property, or null.
    virtual IValue* getDynamicValue(const Utils::String& name) const;
    // Runs onInitialize once.
    virtual void initialize();
    // Appends the parts of the tree (here: this component) whose class is
    // className (kindOf false) or derives from it (kindOf true). An unknown name collects nothing.
    virtual void collectByClass(std::vector<Component*>& out, const Utils::String& className, bool kindOf);
    virtual void collectByClass(std::vector<Component*>& out, u32 classId, bool kindOf);
    // Called by a loader on the object it built.
    virtual void onLoadedFrom(IObjectLoader* loader);
    // The one-time initialisation hook.
    virtual void onInitialize();

    Object* getOwner() const { return m_pOwner; }
    Object* getParent() const { return m_pParent; }
    FClass* getClass() const { return m_pClass; }
    bool isInitialized() const { return m_bInitialized; }

    // Exact class, by registered name or id; false without a class.
    bool isClass(const Utils::String& className) const;
    bool isClass(u32 classId) const;
    // The class or one of its ancestors.
    bool isKindOf(const Utils::String& className) const;
    bool isKindOf(u32 classId) const;

    // True when other is reached from this component through owner and parent links.
    bool hasAncestor(const Component* other) const;

    // Takes ownership of the value (null clears) and deletes the previous one.
    void setUserValue(IValue* value);
    IValue* getUserValue() const { return m_pUserValue; }

protected:
    ~Component() override;
    // Derived constructors name their own registered class; the class stays null
    // when the name is not registered.
    void setClass(const Utils::String& className);
    void setClass(FClass* descriptor) { m_pClass = descriptor; }

private:
    friend class Object;

    Object* m_pOwner = nullptr;   // holds this in its component list
    Object* m_pParent = nullptr;  // holds this in its child list
    FClass* m_pClass = nullptr;   // class descriptor, owned by the class service
    bool m_bInitialized = false;
    IValue* m_pUserValue = nullptr; // owned
};

} // namespace CU
