#pragma once
// A named, typed value: one stored property value of an object, or a free
// value parked on a component.
#include "Component/cu_ValueType.h"

namespace CU {

class IValue
{
public:
    explicit IValue(const Utils::String& name) : m_Name(name) {}
    virtual ~IValue() = default;
    IValue(const IValue&) = delete;
    IValue& operator=(const IValue&) = delete;

    virtual u32 getType() const = 0;
    // A new value of the same type with the same name and payload.
    virtual IValue* clone() const = 0;

    const Utils::String& getName() const { return m_Name; }
    void setName(const Utils::String& name) { m_Name = name; }

    // The payload when this value holds a T, else null (no conversion).
    template <class T> const T* as() const;
    template <class T> T* as();

private:
    Utils::String m_Name;
};

template <class T> class TValue : public IValue
{
    static_assert(IsValueType<T>, "TValue holds one of the 27 value types");

public:
    static constexpr u32 TYPE = ValueTypeOf<T>::value;

    TValue(const Utils::String& name, const T& value) : IValue(name), m_Value(value) {}

    u32 getType() const override { return TYPE; }
    IValue* clone() const override { return new TValue(getName(), m_Value); }

    const T& getValue() const { return m_Value; }
    T& getValue() { return m_Value; }
    void setValue(const T& value) { m_Value = value; }

private:
    T m_Value;
};

template <class T> const T* IValue::as() const
{
    const TValue<T>* typed = getType() == ValueTypeOf<T>::value ? dynamic_cast<const TValue<T>*>(this) : nullptr;
    return typed ? &typed->getValue() : nullptr;
}

template <class T> T* IValue::as()
{
    TValue<T>* typed = getType() == ValueTypeOf<T>::value ? dynamic_cast<TValue<T>*>(this) : nullptr;
    return typed ? &typed->getValue() : nullptr;
}

// A new value whose type follows from the payload: MakeValue("Layer", 3u).
template <class T> IValue* MakeValue(const Utils::String& name, const T& value)
{
    return new TValue<T>(name, value);
}
inline IValue* MakeValue(const Utils::String& name, const char* text)
{
    return new TValue<Utils::String>(name, Utils::String(text));
}

} // namespace CU
