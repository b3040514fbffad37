#pragma once
// Create-instance of nodes and entities: the stored values are applied to the
// new object, which then takes its initial visibility (not in tool mode).
#include "Component/cu_Class.h"

namespace Core {

template <class Base> class VisibleInstanceClass : public Base
{
protected:
    template <class T> void storeVisible(CU::Component::CreateData* record, T* object)
    {
        this->storeInstance(record, object);
        if (record->m_pObject == object)
            object->applyInitVisible();
    }

    // For classes whose factory already set everything: the stored values are
    // not applied, so the object keeps the visibility it was built with.
    template <class T> void storeVisibleUnapplied(CU::Component::CreateData* record, T* object)
    {
        record->m_pObject = object;
        if (object)
            object->applyInitVisible();
    }

    // The stored "FileName" of a record, or null.
    static const Utils::String* storedFileName(const CU::Component::CreateData* record)
    {
        return record->m_pValues ? record->m_pValues->find<Utils::String>("FileName") : nullptr;
    }
};

} // namespace Core
