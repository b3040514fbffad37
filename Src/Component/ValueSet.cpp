#include "Component/cu_ValueSet.h"

#include <memory>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/FileSystem/vfs_DataStream.h"

namespace CU {

namespace {

// Name length (u32) and type code (u32): the least an entry takes.
const u32 MIN_ENTRY_SIZE = 8;

u32 PeekUInt(const Vfs::DataStream& stream)
{
    const u8* p = stream.GetData() + stream.GetPosition();
    return u32(p[0]) | (u32(p[1]) << 8) | (u32(p[2]) << 16) | (u32(p[3]) << 24);
}

// A binary string fits when its length word and all the bytes it counts are there.
bool StringFits(const Vfs::DataStream& stream)
{
    return stream.GetRemaining() >= 4 && u64(PeekUInt(stream)) <= u64(stream.GetRemaining()) - 4;
}

template <class T> T ReadField(Vfs::DataStream& stream);
template <> int ReadField<int>(Vfs::DataStream& stream) { return stream.ReadInt(); }
template <> float ReadField<float>(Vfs::DataStream& stream) { return stream.ReadFloat(); }

void ReadFloats(Vfs::DataStream& stream, float* out, u32 count)
{
    for (u32 i = 0; i < count; ++i)
        out[i] = stream.ReadFloat();
}

// Payload readers; the caller has checked that the stored bytes are all there.
void ReadPayload(Vfs::DataStream& s, Utils::String& v) { v = s.ReadString(); }
void ReadPayload(Vfs::DataStream& s, bool& v) { v = s.ReadBool(); }
void ReadPayload(Vfs::DataStream& s, float& v) { v = s.ReadFloat(); }
void ReadPayload(Vfs::DataStream& s, double& v) { v = s.ReadDouble(); }
void ReadPayload(Vfs::DataStream& s, u8& v) { v = s.ReadUChar(); }
void ReadPayload(Vfs::DataStream& s, i8& v) { v = s.ReadChar(); }
void ReadPayload(Vfs::DataStream& s, u16& v) { v = s.ReadUShort(); }
void ReadPayload(Vfs::DataStream& s, i16& v) { v = s.ReadShort(); }
void ReadPayload(Vfs::DataStream& s, u32& v) { v = s.ReadUInt(); }
void ReadPayload(Vfs::DataStream& s, i32& v) { v = s.ReadInt(); }
void ReadPayload(Vfs::DataStream& s, u64& v) { v = s.ReadUInt64(); }
void ReadPayload(Vfs::DataStream& s, i64& v) { v = s.ReadInt64(); }
void ReadPayload(Vfs::DataStream& s, Math::Vector2& v) { ReadFloats(s, v.ptr(), 2); }
void ReadPayload(Vfs::DataStream& s, Math::Vector3& v) { ReadFloats(s, v.ptr(), 3); }
void ReadPayload(Vfs::DataStream& s, Math::Vector4& v) { ReadFloats(s, v.ptr(), 4); }
void ReadPayload(Vfs::DataStream& s, Math::Quaternion& v)
{
    v.w = s.ReadFloat();
    v.x = s.ReadFloat();
    v.y = s.ReadFloat();
    v.z = s.ReadFloat();
}
void ReadPayload(Vfs::DataStream& s, Math::ColourValue& v)
{
    v.r = s.ReadFloat();
    v.g = s.ReadFloat();
    v.b = s.ReadFloat();
    v.a = s.ReadFloat();
}
void ReadPayload(Vfs::DataStream& s, Math::Matrix3& v) { ReadFloats(s, v.ptr(), 9); }
void ReadPayload(Vfs::DataStream& s, Math::Matrix4& v) { ReadFloats(s, v.ptr(), 16); }
template <class T> void ReadPayload(Vfs::DataStream& s, Utils::URect<T>& v)
{
    v.left = ReadField<T>(s);
    v.top = ReadField<T>(s);
    v.right = ReadField<T>(s);
    v.bottom = ReadField<T>(s);
}
template <class T> void ReadPayload(Vfs::DataStream& s, Utils::Rect<T>& v)
{
    v.x = ReadField<T>(s);
    v.y = ReadField<T>(s);
    v.width = ReadField<T>(s);
    v.height = ReadField<T>(s);
}
template <class T> void ReadPayload(Vfs::DataStream& s, Utils::Dim<T>& v)
{
    v.width = ReadField<T>(s);
    v.height = ReadField<T>(s);
}
template <class T> void ReadPayload(Vfs::DataStream& s, Utils::Point<T>& v)
{
    v.x = ReadField<T>(s);
    v.y = ReadField<T>(s);
}

template <class T> IValue* ReadTypedValue(Vfs::DataStream& stream, const Utils::String& name)
{
    T payload;
    ReadPayload(stream, payload);
    return new TValue<T>(name, payload);
}

// The value of a known type code, or null when its bytes are not all there.
IValue* ReadValue(Vfs::DataStream& stream, const Utils::String& name, u32 code)
{
    const bool fits = code == VT_STRING ? StringFits(stream) : GetValueTypeSize(code) <= stream.GetRemaining();
    if (!fits)
        return nullptr;
    switch (code) {
#define CU_READ_VALUE_CASE(typeCode, type, suffix)                                             \
    case typeCode: return ReadTypedValue<type>(stream, name);
        CU_VALUE_TYPES(CU_READ_VALUE_CASE)
#undef CU_READ_VALUE_CASE
    default: return nullptr;
    }
}

} // namespace

IValueSet::~IValueSet()
{
    clear();
}

bool IValueSet::read(Vfs::DataStream& stream)
{
    if (stream.GetRemaining() < 4) {
        Utils::LogError("Reading value set from [%s] failed, no count.", stream.GetName().c_str());
        return false;
    }
    const u32 count = stream.ReadUInt();
    if (u64(count) * MIN_ENTRY_SIZE > stream.GetRemaining()) {
        Utils::LogError("Reading value set from [%s] failed, count [%u] is more than the [%u] bytes left can hold.",
                        stream.GetName().c_str(), count, stream.GetRemaining());
        return false;
    }

    std::vector<std::unique_ptr<IValue>> read;
    for (u32 i = 0; i < count; ++i) {
        if (!StringFits(stream) || stream.GetRemaining() - 4 - PeekUInt(stream) < 4) {
            Utils::LogError("Reading value set from [%s] failed, entry [%u] of [%u] runs past the end.",
                            stream.GetName().c_str(), i, count);
            return false;
        }
        const Utils::String name = stream.ReadString();
        const u32 code = stream.ReadUInt();
        if (code >= VT_COUNT)
            continue; // names no type and carries no value bytes
        IValue* value = ReadValue(stream, name, code);
        if (!value) {
            Utils::LogError("Reading value set from [%s] failed, value [%s] of type [%u] runs past the end.",
                            stream.GetName().c_str(), name.c_str(), code);
            return false;
        }
        read.emplace_back(value);
    }
    for (std::unique_ptr<IValue>& value : read)
        m_Values.push_back(value.release());
    return true;
}

IValue* IValueSet::findValue(const Utils::String& name) const
{
    for (IValue* value : m_Values)
        if (value->getName() == name)
            return value;
    return nullptr;
}

void IValueSet::add(IValue* value)
{
    if (value)
        m_Values.push_back(value);
}

void IValueSet::remove(const Utils::String& name)
{
    for (std::vector<IValue*>::iterator it = m_Values.begin(); it != m_Values.end(); ++it) {
        if ((*it)->getName() == name) {
            delete *it;
            m_Values.erase(it);
            return;
        }
    }
}

void IValueSet::clear()
{
    for (IValue* value : m_Values)
        delete value;
    m_Values.clear();
}

IValueSet* IValueSet::clone() const
{
    IValueSet* copy = new IValueSet();
    copy->m_Values.reserve(m_Values.size());
    for (const IValue* value : m_Values)
        copy->m_Values.push_back(value->clone());
    return copy;
}

} // namespace CU
