#pragma once
// How an engine class that content can name is declared, in three places:
//
//   1. its module's class list header names it, its parent (by type) and its
//      registered name:
//        CORE_ENGINE_CLASS(Node, Animatable, "Core.Node");
//   2. its descriptor sits beside the class's code (NodeClass.cpp beside
//      Node.cpp) and says how the descriptor is made:
//        CU::FClass* EngineClass<Node>::newDescriptor() { return new FClass_Node(); }
//   3. the engine's one registration sequence (Src/Engine/EngineClasses.cpp)
//      registers it, after its parent:
//        RegisterEngineClass<Node>();
//
// Constructors take their class with GetEngineClass<Node>(). The engine root's
// constructor runs the sequence once, before the first object is built; the
// first call of GetEngineClass builds the root when nothing has yet.
#include "Component/cu_Class.h"

namespace CU {
class Component;
class Object;
} // namespace CU

namespace Core {

template <class T> struct EngineClass; // specialised by CORE_ENGINE_CLASS

#define CORE_ENGINE_CLASS(Type, ParentType, Name)                                                                     \
    template <> struct EngineClass<Type>                                                                              \
    {                                                                                                                 \
        typedef ParentType Parent;                                                                                    \
        static constexpr const char* NAME = Name;                                                                     \
        static CU::FClass* newDescriptor();                                                                           \
    }

// The two classes the class service registers itself.
template <> struct EngineClass<CU::Component>
{
    static constexpr const char* NAME = "CU.Component";
};
template <> struct EngineClass<CU::Object>
{
    static constexpr const char* NAME = "CU.Object";
};

// Registers every engine class in the engine's fixed sequence, then fills the
// class table (Engine/Classes/core_ClassTable.h) and publishes it with the
// class service in the global pointer table; later calls do nothing. The
// engine root's constructor calls it.
void RegisterEngineClasses();
bool AreEngineClassesRegistered();
// Builds the engine root (which registers the classes) unless the classes are
// registered already.
void EnsureEngineClasses();

namespace Detail {

template <class T> struct EngineClassSlot
{
    static inline CU::FClass* s_pDescriptor = nullptr; // the registered descriptor
};

// Hands the descriptor to the class service under the parent's name; answers the
// descriptor registered under its name afterwards (the first registration of a
// name wins), or null when refused. A descriptor not taken is deleted.
CU::FClass* RegisterDescriptor(CU::FClass* descriptor, const char* parentName);

} // namespace Detail

template <class T> CU::FClass* RegisterEngineClass()
{
    typedef typename EngineClass<T>::Parent Parent;
    CU::FClass* const descriptor = Detail::RegisterDescriptor(EngineClass<T>::newDescriptor(), EngineClass<Parent>::NAME);
    Detail::EngineClassSlot<T>::s_pDescriptor = descriptor;
    return descriptor;
}

// The registered descriptor of T; null only when the class service refused it.
template <class T> CU::FClass* GetEngineClass()
{
    if (!AreEngineClassesRegistered())
        EnsureEngineClasses();
    return Detail::EngineClassSlot<T>::s_pDescriptor;
}

// T's class id, for kind-of tests; the hash of its name even when unregistered.
template <class T> u32 GetEngineClassId()
{
    const CU::FClass* const descriptor = GetEngineClass<T>();
    return descriptor ? descriptor->getId() : CU::FClass::hashName(EngineClass<T>::NAME);
}

} // namespace Core
