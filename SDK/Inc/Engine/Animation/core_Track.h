#pragma once
// One named keyframe track of an animation data resource: position,
// orientation and scale keys, each vector kept in the order the keys were
// added and sampled by time on the assumption that the times ascend.
#include <vector>

#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_RefCount.h"

namespace Core {

struct SPositionKey
{
    SPositionKey() : m_fTime(0.0f) {}
    SPositionKey(float fTime, const Math::Vector3& position) : m_fTime(fTime), m_vPosition(position) {}

    float m_fTime;              // seconds
    Math::Vector3 m_vPosition;  // local position at that time
};

struct SOrientationKey
{
    SOrientationKey() : m_fTime(0.0f) {}
    SOrientationKey(float fTime, const Math::Quaternion& orientation) : m_fTime(fTime), m_qOrientation(orientation) {}

    float m_fTime;                   // seconds
    Math::Quaternion m_qOrientation; // local orientation (w, x, y, z)
};

struct SScaleKey
{
    SScaleKey() : m_fTime(0.0f), m_vScale(Math::Vector3::UNIT_SCALE) {}
    SScaleKey(float fTime, const Math::Vector3& scale) : m_fTime(fTime), m_vScale(scale) {}

    float m_fTime;           // seconds
    Math::Vector3 m_vScale;  // local scale at that time
};

static_assert(sizeof(SPositionKey) == 16, "a position key is time and three floats");
static_assert(sizeof(SOrientationKey) == 20, "an orientation key is time and four floats");
static_assert(sizeof(SScaleKey) == 16, "a scale key is time and three floats");

class Track : public Utils::RefCount
{
public:
    // A new empty track holding one reference.
    static Track* create();

    void addPositionKey(const SPositionKey& key) { m_PositionKeys.push_back(key); }
    void addOrientationKey(const SOrientationKey& key);
    void addScaleKey(const SScaleKey& key) { m_ScaleKeys.push_back(key); }

    // The value at fTime: the last key at or after its time, else linear
    // (slerp, the shortest way, for orientations) between the two keys around
    // fTime; two keys of the same time give the later one. False, with the
    // output untouched, when there is no key or no pair around fTime is found
    // (a time before the first of three or more keys).
    bool getPositionAt(Math::Vector3& position, float fTime) const;
    bool getOrientationAt(Math::Quaternion& orientation, float fTime) const;
    bool getScaleAt(Math::Vector3& scale, float fTime) const;

    const std::vector<SPositionKey>& getPositionKeys() const { return m_PositionKeys; }
    const std::vector<SOrientationKey>& getOrientationKeys() const { return m_OrientationKeys; }
    const std::vector<SScaleKey>& getScaleKeys() const { return m_ScaleKeys; }

    // Asks for the first line of each key array ahead of a sample: a skeleton
    // samples the tracks of all its bones in a row, each apart on the heap.
    void prefetchKeys() const
    {
        __builtin_prefetch(m_PositionKeys.data());
        __builtin_prefetch(m_OrientationKeys.data());
        __builtin_prefetch(m_OrientationPaths.data());
        __builtin_prefetch(m_ScaleKeys.data());
    }

protected:
    Track() = default;
    ~Track() override = default;

private:
    std::vector<SPositionKey> m_PositionKeys;
    std::vector<SOrientationKey> m_OrientationKeys;
    // The slerp from each orientation key to the next, worked out once: a
    // skeleton samples every bone's track every frame.
    std::vector<Math::SlerpPath> m_OrientationPaths;
    std::vector<SScaleKey> m_ScaleKeys;
};

} // namespace Core
