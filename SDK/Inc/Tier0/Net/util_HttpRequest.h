#pragma once
// One blocking HTTP POST; run it on a worker thread.
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_String.h"

namespace Utils {

class HttpRequest : public RefCount
{
public:
    static const u32 DEFAULT_MAX_REPLY = 4u << 20; // bytes
    static const u32 MAX_REDIRECTS = 5;
    static const u32 CONNECT_TIMEOUT = 10;        // seconds
    static const u32 TOTAL_TIMEOUT = 30;          // seconds

    static HttpRequest* Create() { return new HttpRequest(); }

    // POSTs the body (form data, sent as given) and answers a new blob with the
    // reply body. http and https only, TLS verified, redirects limited. Any failure
    // (transfer error, non-2xx status, reply above the cap) answers an empty blob,
    // never null.
    DataBlob* Post(const String& url, const String& body);

    // Escapes a form value ("a b&c" -> "a%20b%26c") for a body such as "appname=%s".
    static String EscapeFormValue(const String& value);

    void SetMaxReplySize(u32 bytes) { m_nMaxReply = bytes; }
    // The status of the last transfer (0 when none was received).
    long GetLastStatus() const { return m_nLastStatus; }

private:
    HttpRequest() = default;

    u32 m_nMaxReply = DEFAULT_MAX_REPLY;
    long m_nLastStatus = 0;
};

} // namespace Utils
