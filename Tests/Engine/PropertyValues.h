#pragma once
// A float property of a component read through its class, as content sets it.
#include <gtest/gtest.h>

#include "Component/cu_Class.h"
#include "Component/cu_Component.h"

inline float GetFloat(CU::Component* object, const char* key)
{
    const CU::TProperty<float>* property = object->getClass()->findProperty<float>(Utils::String(key));
    EXPECT_NE(property, nullptr) << key;
    return property ? property->getValue(object) : 0.0f;
}
