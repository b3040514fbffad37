#pragma once
// Descriptors of the game's classes. A creatable class T names itself
// (T::CLASS_NAME) and makes new instances with T::Create (one reference); its
// descriptor derives from GameClass<T> and declares its properties in its
// constructor. A descriptor made from NamedClass creates nothing by name.
#include "Component/cu_Class.h"

namespace Vozurur {

class NamedClass : public CU::FClass
{
protected:
    explicit NamedClass(const char* name) { setName(Utils::String(name)); }
};

template <class T> class GameClass : public CU::FClass
{
public:
    // The new instance gets the record's values in stored order.
    void createInstance(CU::Component::CreateData* record) override { storeInstance(record, T::Create()); }

protected:
    GameClass() { setName(Utils::String(T::CLASS_NAME)); }
};

} // namespace Vozurur
