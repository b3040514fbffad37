#pragma once
// Reflected properties: a key, hints for editing tools, and how to read and
// write the value on an object. Descriptors declare them in one line each with
// FClass::bind (see cu_Class.h); the accessors may be
//   - a field of the object:                    &Core::Entity::m_bInitVisible
//   - getter / setter member functions of it:   &Core::Node::getLayer, &Core::Node::setLayer
//   - member functions of the descriptor taking the component (the classic form):
//       Utils::String FClass_Sprite::getFileName(CU::Component*) const
//       void FClass_Sprite::setFileName(CU::Component*, const Utils::String&)
//   - a lambda or function taking the object:   [](Core::ColorQuad* q) { return q->getSize(); }
//   - any of these wrapped in CU::Degrees(...) for angles held in radians.
// An object of another class than the accessor expects is left alone (the getter
// answers T()).
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Component/cu_Component.h"
#include "Component/cu_Value.h"

namespace CU {

class FClass;

class IProperty
{
public:
    enum : u32
    {
        FLAG_AFFECTS_OTHERS = 1 // other properties' choices or visibility depend on this one
    };

    typedef std::function<void(Component*, std::vector<Utils::String>&)> ChoiceFunction;
    typedef std::function<bool(Component*)> VisibilityFunction;
    typedef std::function<Utils::String(Component*)> UsageFunction;

    IProperty(FClass* owner, const Utils::String& key);
    virtual ~IProperty() = default;
    IProperty(const IProperty&) = delete;
    IProperty& operator=(const IProperty&) = delete;

    virtual u32 getType() const = 0;
    // Calls the setter with the payload of a value of the same type; false
    // (nothing set) when the types differ.
    virtual bool assign(Component* component, const IValue& value) const = 0;
    // A new value named after the key holding what the getter reads; null without a getter.
    virtual IValue* createValue(Component* component) const = 0;
    // A new value holding the declared default; null when none was declared.
    virtual IValue* createDefaultValue() const = 0;
    virtual bool hasGetter() const = 0;
    virtual bool isReadOnly() const = 0;

    FClass* getOwner() const { return m_pOwner; }
    const Utils::String& getKey() const { return m_Key; }
    const Utils::String& getDisplayName() const { return m_DisplayName; }
    const Utils::String& getDescription() const { return m_Description; }
    u32 getFlags() const { return m_nFlags; }

    // Editing-tool hints; the running engine does not consult them.
    bool hasChoices() const { return bool(m_Choices); }
    void getChoices(Component* component, std::vector<Utils::String>& out) const;
    // True without a visibility function.
    bool isVisible(Component* component) const;
    // File-type filter of a path property ("obj", "img;sprt"); empty without one.
    Utils::String getUsage(Component* component) const;

protected:
    FClass* m_pOwner;             // declaring descriptor, which owns the property
    Utils::String m_Key;          // name of the stored value
    Utils::String m_DisplayName;  // shown to tools; the key unless set
    Utils::String m_Description;  // the key unless set
    ChoiceFunction m_Choices;     // allowed values, for enumeration-like properties
    VisibilityFunction m_Visible; // whether tools show the property for an object
    UsageFunction m_Usage;        // file kinds a path refers to
    u32 m_nFlags = 0;
};

namespace Detail {

template <class F> struct MemberFunction;
template <class R, class C, class... A> struct MemberFunction<R (C::*)(A...)>
{
    typedef C Class;
    typedef R Result;
    static constexpr size_t arity = sizeof...(A);
};
template <class R, class C, class... A> struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)>
{
};

template <class M> struct MemberField;
template <class V, class C> struct MemberField<V C::*>
{
    typedef C Class;
    typedef V Value;
};

// The object type X of a callable taking X* first.
template <class F> struct CallableObject : CallableObject<decltype(&F::operator())>
{
};
template <class R, class X, class... A> struct CallableObject<R (*)(X*, A...)>
{
    typedef X Class;
    typedef R Result;
};
template <class R, class L, class X, class... A> struct CallableObject<R (L::*)(X*, A...) const>
{
    typedef X Class;
    typedef R Result;
};
template <class R, class L, class X, class... A> struct CallableObject<R (L::*)(X*, A...)>
{
    typedef X Class;
    typedef R Result;
};

template <class G> constexpr bool IsDescriptorMember()
{
    if constexpr (std::is_member_function_pointer_v<G>)
        return std::is_base_of_v<FClass, typename MemberFunction<G>::Class>;
    else
        return false;
}

// The value type a getter yields.
template <class G, class = void> struct GetterValue
{
    typedef typename CallableObject<G>::Result Raw;
};
template <class G> struct GetterValue<G, std::enable_if_t<std::is_member_object_pointer_v<G>>>
{
    typedef typename MemberField<G>::Value Raw;
};
template <class G> struct GetterValue<G, std::enable_if_t<std::is_member_function_pointer_v<G>>>
{
    typedef typename MemberFunction<G>::Result Raw;
};
template <class G> using GetterType = std::remove_cv_t<std::remove_reference_t<typename GetterValue<G>::Raw>>;

// The object the accessor works on, or null when the component is of another class.
template <class X> X* ObjectOf(Component* component)
{
    return dynamic_cast<X*>(component);
}

} // namespace Detail

// "No setter given" in bind: a field is then read and written, anything else read only.
struct DefaultSetter
{
};

// Getter and setter functions from any supported accessor form.
template <class T, class G> std::function<T(Component*)> MakeGetter(const FClass* owner, G getter)
{
    if constexpr (std::is_same_v<G, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_member_object_pointer_v<G>) {
        typedef typename Detail::MemberField<G>::Class X;
        return [getter](Component* c) -> T {
            const X* object = Detail::ObjectOf<X>(c);
            return object ? T(object->*getter) : T();
        };
    } else if constexpr (Detail::IsDescriptorMember<G>()) {
        typedef typename Detail::MemberFunction<G>::Class D;
        const D* descriptor = static_cast<const D*>(owner);
        return [descriptor, getter](Component* c) -> T { return T((descriptor->*getter)(c)); };
    } else if constexpr (std::is_member_function_pointer_v<G>) {
        typedef typename Detail::MemberFunction<G>::Class X;
        return [getter](Component* c) -> T {
            X* object = Detail::ObjectOf<X>(c);
            return object ? T((object->*getter)()) : T();
        };
    } else {
        typedef typename Detail::CallableObject<G>::Class X;
        return [getter](Component* c) -> T {
            X* object = Detail::ObjectOf<std::remove_const_t<X>>(c);
            return object ? T(getter(object)) : T();
        };
    }
}

template <class T, class S> std::function<void(Component*, const T&)> MakeSetter(FClass* owner, S setter)
{
    if constexpr (std::is_same_v<S, std::nullptr_t> || std::is_same_v<S, DefaultSetter>) {
        return {};
    } else if constexpr (std::is_member_object_pointer_v<S>) {
        typedef typename Detail::MemberField<S>::Class X;
        typedef typename Detail::MemberField<S>::Value V;
        return [setter](Component* c, const T& value) {
            if (X* object = Detail::ObjectOf<X>(c))
                object->*setter = V(value);
        };
    } else if constexpr (Detail::IsDescriptorMember<S>()) {
        typedef typename Detail::MemberFunction<S>::Class D;
        D* descriptor = static_cast<D*>(owner);
        return [descriptor, setter](Component* c, const T& value) { (descriptor->*setter)(c, value); };
    } else if constexpr (std::is_member_function_pointer_v<S>) {
        typedef typename Detail::MemberFunction<S>::Class X;
        return [setter](Component* c, const T& value) {
            if (X* object = Detail::ObjectOf<X>(c))
                (object->*setter)(value);
        };
    } else {
        typedef typename Detail::CallableObject<S>::Class X;
        return [setter](Component* c, const T& value) {
            if (X* object = Detail::ObjectOf<X>(c))
                setter(object, value);
        };
    }
}

// An angle shown in degrees and held in radians.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float RADIANS_TO_DEGREES = 57.295776f;

template <class G, class S> struct DegreesAccessor
{
    G getter;
    S setter;
};
// Degrees(&Bone2D::m_fRotation), or Degrees(getter, setter) of a float held in radians.
template <class F> DegreesAccessor<F, F> Degrees(F field)
{
    static_assert(std::is_member_object_pointer_v<F>, "Degrees(x) takes a field; give getter and setter otherwise");
    return {field, field};
}
template <class G, class S> DegreesAccessor<G, S> Degrees(G getter, S setter)
{
    return {getter, setter};
}

template <class T> class TProperty : public IProperty
{
    static_assert(IsValueType<T>, "a property holds one of the 27 value types");

public:
    typedef std::function<T(Component*)> Getter;
    typedef std::function<void(Component*, const T&)> Setter;

    TProperty(FClass* owner, const Utils::String& key, Getter getter, Setter setter)
        : IProperty(owner, key), m_Getter(std::move(getter)), m_Setter(std::move(setter))
    {
    }

    u32 getType() const override { return ValueTypeOf<T>::value; }
    bool hasGetter() const override { return bool(m_Getter); }
    bool isReadOnly() const override { return !m_Setter; }

    // Without a setter nothing happens.
    void setValue(Component* component, const T& value) const
    {
        if (m_Setter)
            m_Setter(component, value);
    }
    // T() without a getter.
    T getValue(Component* component) const { return m_Getter ? m_Getter(component) : T(); }

    bool assign(Component* component, const IValue& value) const override
    {
        const T* payload = value.as<T>();
        if (!payload)
            return false;
        setValue(component, *payload);
        return true;
    }
    IValue* createValue(Component* component) const override
    {
        return m_Getter ? new TValue<T>(m_Key, m_Getter(component)) : nullptr;
    }
    IValue* createDefaultValue() const override
    {
        return m_bHasDefault ? new TValue<T>(m_Key, m_Default) : nullptr;
    }
    bool hasDefault() const { return m_bHasDefault; }
    const T& getDefault() const { return m_Default; }

    // Hints, chained after bind: bind(...).display("Visible").usage("obj").affectsOthers();
    TProperty& display(const Utils::String& text) { m_DisplayName = text; return *this; }
    TProperty& describe(const Utils::String& text) { m_Description = text; return *this; }
    TProperty& flags(u32 value) { m_nFlags = value; return *this; }
    TProperty& affectsOthers() { m_nFlags |= FLAG_AFFECTS_OTHERS; return *this; }
    TProperty& byDefault(const T& value) { m_Default = value; m_bHasDefault = true; return *this; }
    // A fixed list: .choices({"Normal", "Additive", "Custom"}).
    TProperty& choices(std::initializer_list<const char*> names)
    {
        std::vector<Utils::String> list(names.begin(), names.end());
        m_Choices = [list](Component*, std::vector<Utils::String>& out) { out.insert(out.end(), list.begin(), list.end()); };
        return *this;
    }
    // A descriptor function that appends the names: void getAnmList(CU::Component*, std::vector<Utils::String>&) const.
    template <class D> TProperty& choices(void (D::*list)(Component*, std::vector<Utils::String>&) const)
    {
        const D* descriptor = static_cast<const D*>(m_pOwner);
        m_Choices = [descriptor, list](Component* c, std::vector<Utils::String>& out) { (descriptor->*list)(c, out); };
        return *this;
    }
    // Any bool accessor form: a descriptor function (FCComponent::visibleFALSE), an object function, a lambda.
    template <class F> TProperty& visibleIf(F visibility)
    {
        m_Visible = MakeGetter<bool>(m_pOwner, visibility);
        return *this;
    }
    // Never shown to tools.
    TProperty& hidden()
    {
        m_Visible = [](Component*) { return false; };
        return *this;
    }
    // A fixed filter (.usage("img;sprt")) or any string accessor form.
    TProperty& usage(const char* filter)
    {
        const Utils::String text(filter);
        m_Usage = [text](Component*) { return text; };
        return *this;
    }
    template <class F> TProperty& usage(F usageFunction)
    {
        m_Usage = MakeGetter<Utils::String>(m_pOwner, usageFunction);
        return *this;
    }

private:
    Getter m_Getter; // empty: no getter
    Setter m_Setter; // empty: read only
    T m_Default = T();
    bool m_bHasDefault = false;
};

} // namespace CU
