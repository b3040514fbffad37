#pragma once
// Read-only XML documents: a parser owns the parsed document, nodes are light
// handles on its elements whose getters fall back to the caller's default.
#include <string>

#include "Tier0/Utils/util_String.h"

class TiXmlDocument;
class TiXmlElement;

namespace Utils {

class DataBlob;

// One element of a parsed document, or nothing (an empty node). Copying copies
// the handle; a node is valid as long as its parser lives.
class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(TiXmlElement* element) : m_pElement(element) {}

    bool IsEmpty() const { return m_pElement == nullptr; }
    TiXmlElement* GetElement() const { return m_pElement; }

    // The first child element; empty when there is none or this node is empty.
    XmlNode GetFirstChild() const;
    // Moves to the next sibling element; at the end the node becomes empty and
    // the answer is false.
    bool Next();

    // The tag; empty for an empty node.
    String GetName() const;
    std::string GetTagName() const;

    // Text is the element's first child when that child is a text node.
    void GetText(String& out, const String& defaultValue) const;
    void GetText(std::string& out, const std::string& defaultValue) const;
    // atoi / atof of the text; the default only when there is no text.
    int GetTextInt(int defaultValue) const;
    float GetTextFloat(float defaultValue) const;
    // Comma-separated tuples scanned like sscanf: values before the first
    // mismatch are written, the rest keep what they held.
    void GetTextFloat2(float* out) const;
    void GetTextFloat3(float* out) const;
    void GetTextFloat4(float* out) const;
    void GetTextInt4(int* out) const;

    bool HasAttribute(const char* name) const;
    // The value, or the default when the node is empty or the attribute missing;
    // a present but empty attribute gives the empty string.
    String GetAttribute(const char* name, const String& defaultValue) const;
    String GetAttribute(const char* name, const char* defaultValue) const;
    std::string GetAttribute(const char* name, const std::string& defaultValue) const;
    int GetAttributeInt(const char* name, int defaultValue) const;
    float GetAttributeFloat(const char* name, float defaultValue) const;
    void GetAttributeInt2(const char* name, int* out) const;
    void GetAttributeInt4(const char* name, int* out) const;

private:
    const char* Text() const;
    const char* Attribute(const char* name) const;

    TiXmlElement* m_pElement = nullptr;
};

// Owns one parsed document. Parsing never fails loudly: a bad or empty text
// gives a document without root, which callers test with GetRoot().IsEmpty().
class XmlParser
{
public:
    // Parses exactly the blob's bytes (a trailing NUL is welcome, not needed).
    static XmlParser* Create(DataBlob* blob, const String& name);
    // Parses the text up to its first NUL, never more than length bytes
    // (length 0: the text is NUL-terminated).
    static XmlParser* CreateFromBuffer(const char* text, u32 length, const String& name);
    // Null is ignored.
    static void Release(XmlParser* parser);

    // The document's first element; empty when there is none.
    XmlNode GetRoot() const;
    const String& GetName() const { return m_Name; }

private:
    XmlParser(const char* text, size_t length, const String& name);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    TiXmlDocument* m_pDocument;
    String m_Name;
};

} // namespace Utils
