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

// blend(lo, f): the value f of the way from key lo to key lo + 1.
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
    out = blend(lo, (fTime - a.m_fTime) / fSpan);
    return true;
}

// Linear between the vectors of neighbouring keys.
template <class Key> struct Lerp
{
    const std::vector<Key>& keys;
    Math::Vector3 Key::*pValue;
    Math::Vector3 operator()(size_t lo, float f) const
    {
        const Math::Vector3& a = keys[lo].*pValue;
        return a + (keys[lo + 1].*pValue - a) * f;
    }
};

} // namespace

Track* Track::create()
{
    return new Track();
}

void Track::addOrientationKey(const SOrientationKey& key)
{
    m_OrientationKeys.push_back(key);
    const size_t count = m_OrientationKeys.size();
    if (count >= 2)
        m_OrientationPaths.push_back(Math::Quaternion::slerpPath(m_OrientationKeys[count - 2].m_qOrientation,
                                                                 key.m_qOrientation, true));
}

bool Track::getPositionAt(Math::Vector3& position, float fTime) const
{
    return sampleKeys(m_PositionKeys, fTime, &SPositionKey::m_vPosition, position,
                      Lerp<SPositionKey>{m_PositionKeys, &SPositionKey::m_vPosition});
}

bool Track::getOrientationAt(Math::Quaternion& orientation, float fTime) const
{
    // Slerp the shortest way.
    return sampleKeys(m_OrientationKeys, fTime, &SOrientationKey::m_qOrientation, orientation,
                      [this](size_t lo, float f) {
                          return Math::Quaternion::slerp(m_OrientationKeys[lo].m_qOrientation, m_OrientationPaths[lo], f);
                      });
}

bool Track::getScaleAt(Math::Vector3& scale, float fTime) const
{
    return sampleKeys(m_ScaleKeys, fTime, &SScaleKey::m_vScale, scale, Lerp<SScaleKey>{m_ScaleKeys, &SScaleKey::m_vScale});
}

} // namespace Core
