#pragma once
// Fixed-width names used across the engine's binary formats and checks.
#include <cstdint>

typedef int8_t cINT8;
typedef uint8_t cUINT8;
typedef int16_t cINT16;
typedef uint16_t cUINT16;
typedef int32_t cINT32;
typedef uint32_t cUINT32;
typedef int64_t cINT64;
typedef uint64_t cUINT64;

typedef int8_t i8;
typedef uint8_t u8;
typedef int16_t i16;
typedef uint16_t u16;
typedef int32_t i32;
typedef uint32_t u32;
typedef int64_t i64;
typedef uint64_t u64;
typedef float f32;
typedef double f64;

// Result codes shared by engine operations: 0 success, 31 failure.
enum : u32 { RESULT_OK = 0, RESULT_FAIL = 31 };

// Builds the 32-bit magic of a binary format; the first character is the low byte.
constexpr u32 MakeFourCC(char a, char b, char c, char d)
{
    return u32(u8(a)) | (u32(u8(b)) << 8) | (u32(u8(c)) << 16) | (u32(u8(d)) << 24);
}
