#pragma once
// Small classes registered with the class service for the component tests:
//   "Test.Entity" under "CU.Object", "Test.Sprite" under "Test.Entity",
//   "Test.Widget" under "CU.Object" (one property of every value type),
//   "Test.Hooked" under "CU.Object" (records its list hooks and can refuse).
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Object.h"

namespace TestClasses {

// Counts live test objects so tests can see exactly when one is deleted.
class Tracked : public CU::Object
{
public:
    Tracked() { ++s_nAlive; }
    static int s_nAlive;
    int m_nInitCount = 0;

protected:
    ~Tracked() override { --s_nAlive; }
    void onInitialize() override { ++m_nInitCount; }
};

class Entity : public Tracked
{
public:
    Entity() { setClass("Test.Entity"); }
};

class Sprite : public Entity
{
public:
    Sprite() { setClass("Test.Sprite"); }
};

class Hooked : public Tracked
{
public:
    Hooked() { setClass("Test.Hooked"); }

    bool m_bAllowAdd = true;
    bool m_bAllowRemove = true;
    std::vector<std::string> m_Events; // "canAddComponent", "componentAdded", ...

protected:
    bool canAddComponent(CU::Component*) override { return note("canAddComponent", m_bAllowAdd); }
    bool canAddChild(CU::Component*) override { return note("canAddChild", m_bAllowAdd); }
    bool canRemoveComponent(CU::Component*, bool) override { return note("canRemoveComponent", m_bAllowRemove); }
    bool canRemoveChild(CU::Component*, bool) override { return note("canRemoveChild", m_bAllowRemove); }
    void onComponentAdded(CU::Component*) override { note("componentAdded", true); }
    void onComponentRemoved(CU::Component*) override { note("componentRemoved", true); }
    void onChildAdded(CU::Component*) override { note("childAdded", true); }
    void onChildRemoved(CU::Component*) override { note("childRemoved", true); }

private:
    bool note(const char* event, bool answer)
    {
        m_Events.push_back(event);
        return answer;
    }
};

// One field of each of the 27 value types, an angle held in radians, and a
// layer reached through accessor functions.
class Widget : public Tracked
{
public:
    Widget() { setClass("Test.Widget"); }

    u32 getLayer() const { return m_nLayer; }
    void setLayer(u32 layer)
    {
        m_nLayer = layer;
        ++m_nLayerSets;
    }
    float getRoll() const { return m_fRoll; }
    void setRoll(float radians) { m_fRoll = radians; }

    bool setDynamicValue(const CU::IValue* value) override;

    Utils::String m_Label;
    bool m_bVisible = false;
    float m_fAlpha = 0.0f;
    double m_dWeight = 0.0;
    u8 m_nU8 = 0;
    i8 m_nI8 = 0;
    u16 m_nU16 = 0;
    i16 m_nI16 = 0;
    u32 m_nLayer = 0;
    i32 m_nOffset = 0;
    u64 m_nU64 = 0;
    i64 m_nI64 = 0;
    Math::Vector2 m_Anchor;
    Math::Vector3 m_Position;
    Math::Vector4 m_Plane;
    Math::Quaternion m_Orientation;
    Math::ColourValue m_Colour;
    Math::Matrix3 m_Basis;
    Math::Matrix4 m_Transform;
    Utils::URect<int> m_Area;
    Utils::URect<float> m_UV;
    Utils::Rect<int> m_Bounds;
    Utils::Rect<float> m_Frame;
    Utils::Dim<int> m_Size;
    Utils::Dim<float> m_Scale2;
    Utils::Point<int> m_Cell;
    Utils::Point<float> m_Centre;
    float m_fRoll = 0.0f;         // radians
    Utils::String m_ReadOnly = "fixed";
    int m_nLayerSets = 0;         // calls of setLayer
    bool m_bTakeDynamic = false;  // accept values that are no property
    std::vector<std::string> m_Dynamic; // names offered to setDynamicValue
};

class FClass_Widget : public CU::FCObject
{
public:
    FClass_Widget();
    void createInstance(CU::Component::CreateData* record) override;

    // The descriptor-function accessor form.
    Utils::String getLabel(CU::Component* component) const;
    void setLabel(CU::Component* component, const Utils::String& label);
    void getLabelChoices(CU::Component* component, std::vector<Utils::String>& out) const;
    Utils::String getLabelUsage(CU::Component* component) const;
};

// Registers the test classes for the life of the object and takes them back
// out when it goes (no test object may be left then).
class Registration
{
public:
    Registration();
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};

template <class T> T* Create()
{
    return new T();
}

} // namespace TestClasses
