#include "Tier0/Utils/util_Xml.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"

namespace Utils {

namespace {

// TinyXML parses and frees elements recursively; deeper documents would run
// the stack out, so they are refused before parsing.
const u32 MAX_XML_DEPTH = 256;

// Position just past the terminator, or the end of the text.
size_t SkipPast(const std::string& text, size_t from, const char* terminator)
{
    const size_t at = text.find(terminator, from);
    return at == std::string::npos ? text.size() : at + strlen(terminator);
}

// Position of the '>' closing a start tag, quoted attribute values skipped.
size_t FindTagEnd(const std::string& text, size_t from)
{
    char quote = 0;
    for (size_t at = from; at < text.size(); ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return text.size();
}

// Errs on the deep side: a few malformed texts count deeper than TinyXML would go.
bool NestingIsBounded(const std::string& text)
{
    u32 depth = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            at = SkipPast(text, at, "-->");
        } else if (text.compare(at, 9, "<![CDATA[") == 0) {
            at = SkipPast(text, at, "]]>");
        } else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
            at = SkipPast(text, at, ">");
        } else if (text.compare(at, 2, "</") == 0) {
            depth = depth > 0 ? depth - 1 : 0;
            at = SkipPast(text, at, ">");
        } else {
            const size_t end = FindTagEnd(text, at + 1);
            const bool selfClosing = end < text.size() && text[end - 1] == '/';
            if (!selfClosing && ++depth > MAX_XML_DEPTH)
                return false;
            at = end;
        }
    }
    return true;
}

} // namespace

XmlNode XmlNode::GetFirstChild() const
{
    return XmlNode(m_pElement ? m_pElement->FirstChildElement() : nullptr);
}

bool XmlNode::Next()
{
    if (!m_pElement)
        return false;
    m_pElement = m_pElement->NextSiblingElement();
    return m_pElement != nullptr;
}

String XmlNode::GetName() const
{
    return String(GetTagName());
}

std::string XmlNode::GetTagName() const
{
    return m_pElement ? std::string(m_pElement->Value()) : std::string();
}

const char* XmlNode::Text() const
{
    return m_pElement ? m_pElement->GetText() : nullptr;
}

const char* XmlNode::Attribute(const char* name) const
{
    return m_pElement && name ? m_pElement->Attribute(name) : nullptr;
}

void XmlNode::GetText(String& out, const String& defaultValue) const
{
    const char* text = Text();
    out = text ? String(text) : defaultValue;
}

void XmlNode::GetText(std::string& out, const std::string& defaultValue) const
{
    const char* text = Text();
    out = text ? std::string(text) : defaultValue;
}

int XmlNode::GetTextInt(int defaultValue) const
{
    const char* text = Text();
    return text ? atoi(text) : defaultValue;
}

float XmlNode::GetTextFloat(float defaultValue) const
{
    const char* text = Text();
    return text ? float(atof(text)) : defaultValue;
}

void XmlNode::GetTextFloat2(float* out) const
{
    if (const char* text = Text())
        sscanf(text, "%f,%f", &out[0], &out[1]);
}

void XmlNode::GetTextFloat3(float* out) const
{
    if (const char* text = Text())
        sscanf(text, "%f,%f,%f", &out[0], &out[1], &out[2]);
}

void XmlNode::GetTextFloat4(float* out) const
{
    if (const char* text = Text())
        sscanf(text, "%f,%f,%f,%f", &out[0], &out[1], &out[2], &out[3]);
}

void XmlNode::GetTextInt4(int* out) const
{
    if (const char* text = Text())
        sscanf(text, "%d,%d,%d,%d", &out[0], &out[1], &out[2], &out[3]);
}

bool XmlNode::HasAttribute(const char* name) const
{
    return Attribute(name) != nullptr;
}

String XmlNode::GetAttribute(const char* name, const String& defaultValue) const
{
    const char* value = Attribute(name);
    return value ? String(value) : defaultValue;
}

String XmlNode::GetAttribute(const char* name, const char* defaultValue) const
{
    return GetAttribute(name, String(defaultValue));
}

std::string XmlNode::GetAttribute(const char* name, const std::string& defaultValue) const
{
    const char* value = Attribute(name);
    return value ? std::string(value) : defaultValue;
}

int XmlNode::GetAttributeInt(const char* name, int defaultValue) const
{
    const char* value = Attribute(name);
    return value ? atoi(value) : defaultValue;
}

float XmlNode::GetAttributeFloat(const char* name, float defaultValue) const
{
    const char* value = Attribute(name);
    return value ? float(atof(value)) : defaultValue;
}

void XmlNode::GetAttributeInt2(const char* name, int* out) const
{
    if (const char* value = Attribute(name))
        sscanf(value, "%d,%d", &out[0], &out[1]);
}

void XmlNode::GetAttributeInt4(const char* name, int* out) const
{
    if (const char* value = Attribute(name))
        sscanf(value, "%d,%d,%d,%d", &out[0], &out[1], &out[2], &out[3]);
}

XmlParser::XmlParser(const char* text, size_t length, const String& name)
    : m_pDocument(new TiXmlDocument()), m_Name(name)
{
    // TinyXML reads up to a NUL; the copy gives it one right after the bytes.
    std::string copy(text ? text : "", text ? strnlen(text, length) : 0);
    if (!NestingIsBounded(copy))
        return;
    // TinyXML steps over a multi-byte UTF-8 character by its lead byte and can
    // land past the terminator of a text cut inside one; the padding keeps
    // those reads inside the buffer (it parses up to the first NUL still).
    copy.append(8, '\0');
    // Element text keeps its line breaks: shader sources in effect files rely on
    // them for preprocessor lines.
    TiXmlBase::SetCondenseWhiteSpace(false);
    m_pDocument->Parse(copy.c_str());
    // A document that breaks off keeps what was read before the error; callers
    // are promised no root for a bad text.
    if (m_pDocument->Error())
        m_pDocument->Clear();
}

XmlParser::~XmlParser()
{
    delete m_pDocument;
}

XmlParser* XmlParser::Create(DataBlob* blob, const String& name)
{
    if (!blob)
        return new XmlParser(nullptr, 0, name);
    return new XmlParser(reinterpret_cast<const char*>(blob->GetData()), blob->GetSize(), name);
}

XmlParser* XmlParser::CreateFromBuffer(const char* text, u32 length, const String& name)
{
    const size_t bound = length > 0 ? size_t(length) : (text ? strlen(text) : 0);
    return new XmlParser(text, bound, name);
}

void XmlParser::Release(XmlParser* parser)
{
    delete parser;
}

XmlNode XmlParser::GetRoot() const
{
    return XmlNode(m_pDocument->FirstChildElement());
}

} // namespace Utils
