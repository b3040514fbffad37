#pragma once
// The stored state of one object: an ordered list of named, typed values that
// owns them. Read from the binary value sets inside content files.
#include <vector>

#include "Component/cu_Value.h"

namespace Vfs {
class DataStream;
}

namespace CU {

class IValueSet
{
public:
    IValueSet() = default;
    ~IValueSet();
    IValueSet(const IValueSet&) = delete;
    IValueSet& operator=(const IValueSet&) = delete;

    // Appends the entries of one binary value set read from the stream's position.
    // Every read is bounded by the bytes left; an entry with an unknown type code
    // adds nothing and carries no value bytes. A set that runs past the end (or
    // counts more entries than the bytes could hold) is refused whole: nothing
    // is appended, an error is logged and the result is false.
    bool read(Vfs::DataStream& stream);

    // The first value of that name, in stored order; null when none.
    IValue* findValue(const Utils::String& name) const;
    // The payload of the first value of that name when it holds a T; else null.
    template <class T> const T* find(const Utils::String& name) const
    {
        const IValue* value = findValue(name);
        return value ? value->as<T>() : nullptr;
    }
    // The same, or the fallback when the value is missing or of another type.
    template <class T> T get(const Utils::String& name, const T& fallback) const
    {
        const T* payload = find<T>(name);
        return payload ? *payload : fallback;
    }

    // Takes ownership; null is ignored.
    void add(IValue* value);
    template <class T> void add(const Utils::String& name, const T& value) { add(MakeValue(name, value)); }
    // Deletes and erases the first value of that name; nothing when none.
    void remove(const Utils::String& name);
    void clear();
    // A new set holding a copy of every value, in order.
    IValueSet* clone() const;

    u32 size() const { return u32(m_Values.size()); }
    bool empty() const { return m_Values.empty(); }
    IValue* at(u32 index) const { return index < m_Values.size() ? m_Values[index] : nullptr; }
    const std::vector<IValue*>& values() const { return m_Values; }

private:
    std::vector<IValue*> m_Values;
};

} // namespace CU
