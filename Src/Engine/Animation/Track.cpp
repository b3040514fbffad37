#include "Engine/Animation/core_Track.h"

#include <cmath>

namespace Core {

namespace {

// Bound of the pair search: keys that are not in ascending order can keep it
// from closing in.
const int MAX_SEARCH_STEPS = 32;

// The index lo of the neighbouring keys (lo, lo + 1) around fTime, by halving.
template <class Key> bool findPair(const std::vector<Key>& keys, float fTime, size_t& nLow)
{
    size_t lo = 0;
    size_t hi = keys.size() - 1;
    for (int nStep = 0; hi - lo >= 2; ++nStep) {
        if (nStep == MAX_SEARCH_STEPS)
            return false;
        const size_t mid = lo + (hi - lo) / 2;
        if (keys[lo].m_fTime <= fTime && fTime <= keys[mid].m_fTime)
            hi = mid;
        else if (keys[mid].m_fTime <= fTime && fTime <= keys[hi].m_fTime)
            lo = mid;
    }
    nLow = lo;
    return true;
}

template <class Key, class Value, class Blend>
bool sampleKeys(const std::vector<Key>& keys, float fTime, Value Key::*pValue, Value& out, Blend blend)
{
    if (keys.empty() || std::isnan(fTime))
        return false;
    const Key& last = keys.back();
    if (keys.size() == 1 || fTime >= last.m_fTime) {
        out = last.*pValue;
        return true;
    }
    size_t lo = 0;
    if (!findPair(keys, fTime, lo))
        return false;
    const Key& a = keys[lo];
    const Key& b = keys[lo + 1];
    const float fSpan = b.m_fTime - a.m_fTime;
    // Two keys at one time: the later one holds (dividing by the span would give NaN).
    if (fSpan == 0.0f) {
        out = b.*pValue;
        return true;
    }
    out = blend(a.*pValue, b.*pValue, (fTime - a.m_fTime) / fSpan);
    return true;
}

Math::Vector3 lerp(const Math::Vector3& a, const Math::Vector3& b, float f)
{
    return a + (b - a) * f;
}

Math::Quaternion slerpShortest(const Math::Quaternion& a, const Math::Quaternion& b, float f)
{
    return Math::Quaternion::slerp(a, b, f, true);
}

} // namespace

Track* Track::create()
{
    return new Track();
}

bool Track::getPositionAt(Math::Vector3& position, float fTime) const
{
    return sampleKeys(m_PositionKeys, fTime, &SPositionKey::m_vPosition, position, lerp);
}

bool Track::getOrientationAt(Math::Quaternion& orientation, float fTime) const
{
    return sampleKeys(m_OrientationKeys, fTime, &SOrientationKey::m_qOrientation, orientation, slerpShortest);
}

bool Track::getScaleAt(Math::Vector3& scale, float fTime) const
{
    return sampleKeys(m_ScaleKeys, fTime, &SScaleKey::m_vScale, scale, lerp);
}

} // namespace Core
