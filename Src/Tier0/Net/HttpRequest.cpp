// Blocking HTTP POST over libcurl.
#include <curl/curl.h>

#include <cstring>
#include <mutex>

#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Net/util_HttpRequest.h"
#include "Tier0/Utils/util_MemFile.h"

namespace Utils {

namespace {

struct Reply
{
    MemFileWriter* writer;
    u32 maxSize;
    bool overflow;
};

size_t WriteReply(char* data, size_t size, size_t count, void* user)
{
    Reply* reply = static_cast<Reply*>(user);
    const u64 bytes = u64(size) * count;
    if (u64(reply->writer->GetSize()) + bytes > reply->maxSize) {
        reply->overflow = true;
        return 0; // stops the transfer
    }
    reply->writer->Write(data, u32(bytes));
    return size_t(bytes);
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

DataBlob* HttpRequest::Post(const String& url, const String& body)
{
    InitCurlOnce();
    m_nLastStatus = 0;
    MemFileWriter* writer = MemFileWriter::Create();
    Reply reply = {writer, m_nMaxReply, false};
    bool ok = false;

    if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteReply);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(MAX_REDIRECTS));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(CONNECT_TIMEOUT));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(TOTAL_TIMEOUT));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);

        const CURLcode result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_nLastStatus);
        if (result != CURLE_OK)
            Log("HttpRequest::Post [%s] failed: %s.", url.c_str(),
                reply.overflow ? "reply too large" : curl_easy_strerror(result));
        else if (m_nLastStatus < 200 || m_nLastStatus > 299)
            Log("HttpRequest::Post [%s] failed: status %ld.", url.c_str(), m_nLastStatus);
        else
            ok = true;
        curl_easy_cleanup(curl);
    }

    const u32 size = ok ? writer->GetSize() : 0;
    DataBlob* blob = DataBlob::Create(size);
    if (size > 0)
        memcpy(blob->GetData(), writer->GetData(), size);
    writer->Release();
    return blob;
}

String HttpRequest::EscapeFormValue(const String& value)
{
    InitCurlOnce();
    char* escaped = curl_easy_escape(nullptr, value.data(), int(value.size()));
    if (!escaped)
        return String();
    const String text(escaped);
    curl_free(escaped);
    return text;
}

} // namespace Utils
