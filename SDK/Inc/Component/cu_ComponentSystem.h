#pragma once
// The whole component and reflection system in one include.
#include "Component/cu_Class.h"
#include "Component/cu_Component.h"
#include "Component/cu_ComponentService.h"
#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_Object.h"
#include "Component/cu_ObjectLoader.h"
#include "Component/cu_Property.h"
#include "Component/cu_Value.h"
#include "Component/cu_ValueSet.h"
#include "Component/cu_ValueType.h"
