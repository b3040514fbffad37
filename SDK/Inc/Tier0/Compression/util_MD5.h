#pragma once
// MD5 digests (RFC 1321) of memory and files, as bytes or lower-case hex text.
#include <cstdio>

#include "Tier0/Utils/util_String.h"

namespace Utils {

class MD5Context
{
public:
    static const u32 DIGEST_SIZE = 16;
    static const u32 STATE_SIZE = 96;

    MD5Context() { Init(); }

    void Init();
    void Update(const void* data, size_t length);
    // Writes the 16-byte digest; Init before using the context again.
    void Final(u8 digest[DIGEST_SIZE]);

private:
    alignas(8) u8 m_State[STATE_SIZE]; // the library's context record
};

// 32 lower-case hexadecimal digits of a digest.
String DigestToHex(const u8 digest[MD5Context::DIGEST_SIZE]);
// The MD5 of the bytes as 32 lower-case hexadecimal digits.
String GetDataMD5(const void* data, size_t length);
// The MD5 of everything from the file's position to its end; empty for a null
// file or a read error. The file stays open.
String GetFileMD5(FILE* file);

} // namespace Utils
