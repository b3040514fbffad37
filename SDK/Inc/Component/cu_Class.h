#pragma once
// Class descriptors: one per class that content can name. A descriptor knows the
// registered name ("Core.Sprite"), the class id hashed from it, its parent and
// subclasses, and an ordered table of reflected properties; it creates objects
// of its class from loader records.
//
// A descriptor declares its properties in its constructor, one line each:
//
//   FClass_Node::FClass_Node()
//   {
//       setName("Core.Node");
//       bind("Name",        &Node::getName, &Node::setName);
//       bind("InitVisible", &Node::m_bInitVisible);
//       bind("Position",    &FClass_Node::getPosition, &FClass_Node::setPosition);
//       bind("Rotation",    CU::Degrees(&Node::getRoll, &Node::setRoll));
//       bind("BlendType",   &Simple2D::getBlendType, &Simple2D::setBlendType).choices({"Normal", "Additive", "Custom"}).affectsOthers();
//       bind("EditTxArea",  &FClass_Sprite::getEditTxArea).hidden();   // no setter: read only
//   }
//
// The value type follows from the getter (or the field); give it explicitly
// (bind<u32>(...)) to convert or when there is no getter.
#include <map>
#include <vector>

#include "Component/cu_Property.h"
#include "Component/cu_ValueSet.h"

namespace CU {

class FClass
{
public:
    static constexpr u32 UNREGISTERED_ID = 0xFFFFFFFF;

    virtual ~FClass();
    FClass(const FClass&) = delete;
    FClass& operator=(const FClass&) = delete;

    // Creates the object a loader record describes and stores it in the record.
    // The default creates nothing: the class cannot be made from content.
    virtual void createInstance(Component::CreateData* record);
    // Lets a descriptor edit a value set around applying it; the default does nothing.
    virtual void adjustValues(Component* component, IValueSet* values);

    // The class id of a registered name; "" gives 0.
    static u32 hashName(const Utils::String& name);

    u32 getId() const { return m_nId; }
    const Utils::String& getName() const { return m_Name; }
    FClass* getParent() const { return m_pParent; }
    const std::vector<FClass*>& getSubclasses() const { return m_Subclasses; }

    bool isClass(const Utils::String& name) const { return m_Name == name; }
    bool isClass(u32 id) const { return m_nId == id; }
    // This class or one of its ancestors has the id.
    bool isKindOf(u32 id) const;
    // False for a name no class is registered under.
    bool isKindOf(const Utils::String& name) const;

    // Sets the property the value is named after: the value's own type must
    // match (no conversion). A name with no property goes to the component's
    // setDynamicValue. True when the value was taken (also by a property without setter).
    bool setProperty(Component* component, const IValue* value) const;
    // setProperty for every value in stored order; a null set does nothing.
    void applyValues(Component* component, const IValueSet* values) const;

    IProperty* findProperty(const Utils::String& key) const;
    // The typed property of that key, or null when missing or of another type.
    template <class T> TProperty<T>* findProperty(const Utils::String& key) const
    {
        IProperty* property = findProperty(key);
        return property && property->getType() == ValueTypeOf<T>::value ? static_cast<TProperty<T>*>(property) : nullptr;
    }
    // Keys in declaration order, inherited ones first. A removed key stays listed.
    const std::vector<Utils::String>& getPropertyKeys() const { return m_PropertyKeys; }
    u32 getPropertyCount() const { return u32(m_Properties.size()); }
    // Deletes the property; the key list keeps the key.
    void removeProperty(const Utils::String& key);

protected:
    FClass();

    void setName(const Utils::String& name) { m_Name = name; }
    // For a class that does not have an inherited property: deletes it and
    // takes its key out of the key list too.
    void dropProperty(const Utils::String& key);

    // Declares a property; see the header comment. A key already declared keeps
    // its first property (the new one is reported and only kept for the chained hints).
    template <class T = void, class G, class S = DefaultSetter>
    auto& bind(const Utils::String& key, G getter, S setter = S())
    {
        if constexpr (IsDegrees<G>::value) {
            static_assert(std::is_same_v<S, DefaultSetter>, "Degrees(...) carries its own setter");
            return addProperty(new TProperty<float>(this, key, DegreesGetter(getter.getter), DegreesSetter(getter.setter)));
        } else {
            typedef std::conditional_t<std::is_void_v<T>, Detail::GetterType<G>, T> V;
            static_assert(IsValueType<V>, "the property's type must be one of the 27 value types");
            if constexpr (std::is_member_object_pointer_v<G> && std::is_same_v<S, DefaultSetter>)
                return addProperty(new TProperty<V>(this, key, MakeGetter<V>(this, getter), MakeSetter<V>(this, getter)));
            else
                return addProperty(new TProperty<V>(this, key, MakeGetter<V>(this, getter), MakeSetter<V>(this, setter)));
        }
    }

    // For createInstance of creatable classes: applies the record's values to the
    // new object (one reference) and stores it in the record.
    void storeInstance(Component::CreateData* record, Component* object) const;

private:
    friend class ComponentService;

    template <class X> struct IsDegrees : std::false_type
    {
    };
    template <class G, class S> struct IsDegrees<DegreesAccessor<G, S>> : std::true_type
    {
    };
    template <class G> std::function<float(Component*)> DegreesGetter(G getter) const
    {
        std::function<float(Component*)> radians = MakeGetter<float>(this, getter);
        if (!radians)
            return {};
        return [radians](Component* c) { return radians(c) * RADIANS_TO_DEGREES; };
    }
    template <class S> std::function<void(Component*, const float&)> DegreesSetter(S setter)
    {
        std::function<void(Component*, const float&)> radians = MakeSetter<float>(this, setter);
        if (!radians)
            return {};
        return [radians](Component* c, const float& degrees) { radians(c, degrees * DEGREES_TO_RADIANS); };
    }
    template <class T> TProperty<T>& addProperty(TProperty<T>* property)
    {
        registerProperty(property);
        return *property;
    }
    void registerProperty(IProperty* property);

    u32 m_nId = UNREGISTERED_ID;
    Utils::String m_Name;
    FClass* m_pParent = nullptr;
    std::vector<FClass*> m_Subclasses;            // registration order; not owned
    std::vector<Utils::String> m_PropertyKeys;    // declaration order
    std::map<Utils::String, IProperty*> m_Properties; // owned
    std::vector<IProperty*> m_Refused;            // duplicate declarations, owned
};

// The descriptor of "CU.Component", base of every engine descriptor.
class FCComponent : public FClass
{
public:
    FCComponent();
    // Visibility function of properties that are always hidden.
    bool visibleFALSE(Component* component) const;
};

// The descriptor of "CU.Object".
class FCObject : public FCComponent
{
public:
    FCObject();
};

} // namespace CU
