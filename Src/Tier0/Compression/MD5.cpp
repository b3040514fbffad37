// MD5 over libmd.
#include <md5.h>

#include <cstring>

#include "Tier0/Compression/util_MD5.h"

namespace Utils {

static_assert(sizeof(MD5_CTX) <= MD5Context::STATE_SIZE && alignof(MD5_CTX) <= 8,
              "MD5 context storage too small");

namespace {

MD5_CTX* Context(u8* storage)
{
    return reinterpret_cast<MD5_CTX*>(storage);
}

} // namespace

void MD5Context::Init()
{
    MD5Init(Context(m_State));
}

void MD5Context::Update(const void* data, size_t length)
{
    if (length > 0)
        MD5Update(Context(m_State), static_cast<const uint8_t*>(data), length);
}

void MD5Context::Final(u8 digest[DIGEST_SIZE])
{
    MD5Final(digest, Context(m_State));
}

String DigestToHex(const u8 digest[MD5Context::DIGEST_SIZE])
{
    static const char kDigits[] = "0123456789abcdef";
    String text(size_t(MD5Context::DIGEST_SIZE * 2), '0');
    for (u32 i = 0; i < MD5Context::DIGEST_SIZE; ++i) {
        text[i * 2] = kDigits[digest[i] >> 4];
        text[i * 2 + 1] = kDigits[digest[i] & 15];
    }
    return text;
}

String GetDataMD5(const void* data, size_t length)
{
    MD5Context context;
    context.Update(data, length);
    u8 digest[MD5Context::DIGEST_SIZE];
    context.Final(digest);
    return DigestToHex(digest);
}

String GetFileMD5(FILE* file)
{
    if (!file)
        return String();
    MD5Context context;
    u8 chunk[1024];
    size_t count;
    while ((count = fread(chunk, 1, sizeof(chunk), file)) > 0)
        context.Update(chunk, count);
    if (ferror(file))
        return String();
    u8 digest[MD5Context::DIGEST_SIZE];
    context.Final(digest);
    return DigestToHex(digest);
}

} // namespace Utils
