#pragma once
// A whole stream parsed as XML for as long as this lives: the XML forms of the
// content files read their document through it. A stream that is no XML
// document gives an empty root.
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

class XmlStreamDocument
{
public:
    explicit XmlStreamDocument(Vfs::DataStream& stream)
        : m_pBlob(stream.GetDataBlob(0, 0, false)),
          m_pParser(m_pBlob ? Utils::XmlParser::Create(m_pBlob, stream.GetName()) : nullptr),
          m_Root(m_pParser ? m_pParser->GetRoot() : Utils::XmlNode())
    {
    }
    ~XmlStreamDocument()
    {
        Utils::XmlParser::Release(m_pParser);
        Utils::SafeRelease(m_pBlob);
    }
    XmlStreamDocument(const XmlStreamDocument&) = delete;
    XmlStreamDocument& operator=(const XmlStreamDocument&) = delete;

    const Utils::XmlNode& GetRoot() const { return m_Root; }

private:
    Utils::DataBlob* m_pBlob;
    Utils::XmlParser* m_pParser;
    const Utils::XmlNode m_Root;
};

} // namespace Core
