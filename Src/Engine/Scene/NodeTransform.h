#pragma once
// The arithmetic of a node's derived transform and world matrix, for the node
// store's rebuilds. Each result is bit for bit the one of the math types'
// own operators (Quaternion and Vector3 products, Matrix4::makeTransform):
// every lane runs the scalar expression's operations in the scalar order, so
// a node reads the same numbers whichever path rebuilt it. With SSE2 the
// four components of a product go through the processor together.
#include "Engine/Scene/core_NodeStore.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Core {
namespace NodeTransform {

#if defined(__SSE2__)

namespace Detail {

// Lanes a, b, c, d of v.
template <int a, int b, int c, int d> inline __m128 Lanes(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(d, c, b, a));
}

// (u.y v.z - u.z v.y, u.z v.x - u.x v.z, u.x v.y - u.y v.x) in the first three lanes.
inline __m128 Cross(__m128 u, __m128 v)
{
    return _mm_sub_ps(_mm_mul_ps(Lanes<1, 2, 0, 3>(u), Lanes<2, 0, 1, 3>(v)),
                      _mm_mul_ps(Lanes<2, 0, 1, 3>(u), Lanes<1, 2, 0, 3>(v)));
}

} // namespace Detail

// derived = parent's derived transform composed with the local one: the
// Hamilton product of the orientations (parent on the left), the product of
// the scales, and the local position scaled and turned by the parent, then
// moved by the parent's position.
inline void Compose(const NodeStore::Transform& parent, const NodeStore::Transform& local,
                    NodeStore::Transform& derived)
{
    using Detail::Lanes;
    // A transform is ten floats: position (3), orientation w x y z, scale (3).
    // Each load below reads four of them, none past the record.
    const __m128 parentPosition = _mm_loadu_ps(&parent.position.x);          // px py pz w
    const __m128 p = _mm_loadu_ps(&parent.orientation.w);                     // w x y z
    const __m128 parentScale = Lanes<1, 2, 3, 0>(_mm_loadu_ps(&parent.orientation.z)); // sx sy sz z
    const __m128 q = _mm_loadu_ps(&local.orientation.w);
    const __m128 localPosition = _mm_loadu_ps(&local.position.x);
    const __m128 localScale = Lanes<1, 2, 3, 0>(_mm_loadu_ps(&local.orientation.z));

    // w: w qw - x qx - y qy - z qz; x: w qx + x qw + y qz - z qy;
    // y: w qy + y qw + z qx - x qz; z: w qz + z qw + x qy - y qx.
    const __m128 negateW = _mm_castsi128_ps(_mm_set_epi32(0, 0, 0, int(0x80000000u)));
    const __m128 t0 = _mm_mul_ps(Lanes<0, 0, 0, 0>(p), q);
    const __m128 t1 = _mm_xor_ps(_mm_mul_ps(Lanes<1, 1, 2, 3>(p), Lanes<1, 0, 0, 0>(q)), negateW);
    const __m128 t2 = _mm_xor_ps(_mm_mul_ps(Lanes<2, 2, 3, 1>(p), Lanes<2, 3, 1, 2>(q)), negateW);
    const __m128 t3 = _mm_mul_ps(Lanes<3, 3, 1, 2>(p), Lanes<3, 2, 3, 1>(q));
    const __m128 orientation = _mm_sub_ps(_mm_add_ps(_mm_add_ps(t0, t1), t2), t3);

    const __m128 scale = _mm_mul_ps(parentScale, localScale);

    // v + (2w) (u x v) + 2 (u x (u x v)), u the parent's (x, y, z), v the scaled local position.
    const __m128 v = _mm_mul_ps(parentScale, localPosition);
    const __m128 u = Lanes<1, 2, 3, 3>(p);
    const __m128 a = Detail::Cross(u, v);
    const __m128 b = Detail::Cross(u, a);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128 twoW = _mm_mul_ps(two, Lanes<0, 0, 0, 0>(p));
    const __m128 turned = _mm_add_ps(_mm_add_ps(v, _mm_mul_ps(twoW, a)), _mm_mul_ps(two, b));
    const __m128 position = _mm_add_ps(turned, parentPosition);

    // Written back as the record lies: px py pz w | x y z sx | sy sz.
    const __m128 pzw = _mm_shuffle_ps(position, orientation, _MM_SHUFFLE(0, 0, 2, 2));  // pz pz w w
    const __m128 zsx = _mm_shuffle_ps(orientation, scale, _MM_SHUFFLE(0, 0, 3, 3));     // z z sx sx
    float* const out = &derived.position.x;
    _mm_storeu_ps(out, _mm_shuffle_ps(position, pzw, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(out + 4, _mm_shuffle_ps(orientation, zsx, _MM_SHUFFLE(2, 0, 2, 1)));
    _mm_storel_pi(reinterpret_cast<__m64*>(out + 8), Lanes<1, 2, 1, 2>(scale));
}

#else

inline void Compose(const NodeStore::Transform& parent, const NodeStore::Transform& local,
                    NodeStore::Transform& derived)
{
    derived.orientation = parent.orientation * local.orientation;
    derived.scale = parent.scale * local.scale;
    derived.position = parent.orientation * (parent.scale * local.position) + parent.position;
}

#endif

// Matrix4::makeTransform of the derived position, scale and orientation:
// the rotation matrix of the orientation with its columns scaled, the
// position in the last column.
inline void BuildWorldMatrix(const NodeStore::Transform& derived, Math::Matrix4& world)
{
    const float x = derived.orientation.x, y = derived.orientation.y, z = derived.orientation.z;
    const float w = derived.orientation.w;
    const float tx = x + x, ty = y + y, tz = z + z;
    const float twx = tx * w, twy = ty * w, twz = tz * w;
    const float txx = tx * x, txy = ty * x, txz = tz * x;
    const float tyy = ty * y, tyz = tz * y, tzz = tz * z;
    const Math::Vector3& s = derived.scale;
    const Math::Vector3& t = derived.position;
    world = Math::Matrix4((1.0f - (tyy + tzz)) * s.x, (txy - twz) * s.y, (txz + twy) * s.z, t.x,
                          (txy + twz) * s.x, (1.0f - (txx + tzz)) * s.y, (tyz - twx) * s.z, t.y,
                          (txz - twy) * s.x, (tyz + twx) * s.y, (1.0f - (txx + tyy)) * s.z, t.z,
                          0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace NodeTransform
} // namespace Core
