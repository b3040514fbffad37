#include <gtest/gtest.h>

#include <cstring>

#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Xml.h"

namespace {

// A parser over exactly the text's bytes, without a NUL behind them: the blob
// is sized to the text, so a read past its end shows up under AddressSanitizer.
class Document
{
public:
    explicit Document(const std::string& text)
    {
        m_pBlob = Utils::DataBlob::Create(unsigned(text.size()));
        if (!text.empty())
            memcpy(m_pBlob->GetData(), text.data(), text.size());
        m_pParser = Utils::XmlParser::Create(m_pBlob, "test.xml");
    }
    ~Document()
    {
        Utils::XmlParser::Release(m_pParser);
        m_pBlob->Release();
    }
    Utils::XmlNode Root() const { return m_pParser->GetRoot(); }
    // The first child of the root with that tag.
    Utils::XmlNode Child(const std::string& tag) const
    {
        for (Utils::XmlNode node = Root().GetFirstChild(); !node.IsEmpty(); node.Next())
            if (node.GetTagName() == tag)
                return node;
        return Utils::XmlNode();
    }

private:
    Utils::DataBlob* m_pBlob;
    Utils::XmlParser* m_pParser;
};

std::vector<std::string> ChildTags(const Utils::XmlNode& parent)
{
    std::vector<std::string> tags;
    for (Utils::XmlNode node = parent.GetFirstChild(); !node.IsEmpty(); node.Next())
        tags.push_back(node.GetTagName());
    return tags;
}

} // namespace

TEST(XmlParser, BadOrEmptyTextsGiveNoRoot)
{
    const char* const texts[] = {
        "",                       // nothing
        "   \n ",                 // white space only
        "not xml at all",         // text without elements
        "<a><b></a>",             // mismatched end tag
        "<a><b>",                 // breaks off inside the root
        "<a x=\"1></a>",          // unterminated attribute
    };
    for (const char* text : texts) {
        Document doc(text);
        EXPECT_TRUE(doc.Root().IsEmpty()) << text;
        EXPECT_TRUE(doc.Root().GetFirstChild().IsEmpty()) << text;
        EXPECT_EQ(doc.Root().GetName(), "") << text;
    }
}

TEST(XmlParser, ReadsOnlyTheBlobsBytesWithOrWithoutATrailingNul)
{
    Document exact("<r><c/></r>");
    EXPECT_EQ(exact.Root().GetName(), "r");
    EXPECT_EQ(ChildTags(exact.Root()), std::vector<std::string>({"c"}));

    Document withNul(std::string("<r><c/></r>\0", 12));
    EXPECT_EQ(ChildTags(withNul.Root()), std::vector<std::string>({"c"}));

    // A buffer whose blob covers only the first element: what follows is not read.
    const char text[] = "<r/><junk>";
    Utils::DataBlob* blob = Utils::DataBlob::Create(text, 4, false);
    Utils::XmlParser* parser = Utils::XmlParser::Create(blob, "part.xml");
    EXPECT_EQ(parser->GetRoot().GetName(), "r");
    EXPECT_EQ(parser->GetName(), "part.xml");
    Utils::XmlParser::Release(parser);
    blob->Release();
}

TEST(XmlParser, FromBufferStopsAtTheLengthOrTheNul)
{
    const char text[] = "<a><b/></a><c/>";
    Utils::XmlParser* bounded = Utils::XmlParser::CreateFromBuffer(text, 11, "bounded");
    EXPECT_EQ(ChildTags(bounded->GetRoot()), std::vector<std::string>({"b"}));
    Utils::XmlParser::Release(bounded);

    Utils::XmlParser* terminated = Utils::XmlParser::CreateFromBuffer("<z/>", 0, "terminated");
    EXPECT_EQ(terminated->GetRoot().GetName(), "z");
    Utils::XmlParser::Release(terminated);
    Utils::XmlParser::Release(nullptr);
}

TEST(XmlParser, DeepNestingIsRefusedWithoutRunningTheStackOut)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    Document tooDeep(deep);
    EXPECT_TRUE(tooDeep.Root().IsEmpty());

    std::string fine;
    for (int i = 0; i < 100; ++i)
        fine += "<a x='<b>'><!-- <c> --><d/>";
    for (int i = 0; i < 100; ++i)
        fine += "</a>";
    Document nested(fine);
    EXPECT_EQ(nested.Root().GetName(), "a");
}

TEST(XmlNode, WalksChildElementsInOrderSkippingTextAndComments)
{
    Document doc("<?xml version=\"1.0\"?><!-- c --><root>text<a/><!-- x --><b>t</b>more<c/></root>");
    EXPECT_EQ(doc.Root().GetName(), "root");
    EXPECT_EQ(ChildTags(doc.Root()), std::vector<std::string>({"a", "b", "c"}));

    Utils::XmlNode last = doc.Child("c");
    EXPECT_FALSE(last.Next());
    EXPECT_TRUE(last.IsEmpty());
    EXPECT_FALSE(last.Next());
    EXPECT_TRUE(last.GetFirstChild().IsEmpty());
}

TEST(XmlNode, RootWithoutChildren)
{
    Document doc("<root attr='1'/>");
    EXPECT_FALSE(doc.Root().IsEmpty());
    Utils::XmlNode child = doc.Root().GetFirstChild();
    EXPECT_TRUE(child.IsEmpty());
    EXPECT_FALSE(child.Next());
}

TEST(XmlNode, TextWithDefaults)
{
    Document doc("<r><num>1.5,2</num><empty/><word>abc</word><nested><x/>tail</nested><cdata><![CDATA[<raw>]]></cdata></r>");
    const struct { const char* tag; std::string text; int asInt; float asFloat; } cases[] = {
        {"num", "1.5,2", 1, 1.5f},
        {"empty", "dflt", 7, 7.0f},     // no text: the defaults
        {"word", "abc", 0, 0.0f},       // text that is no number: 0, not the default
        {"nested", "dflt", 7, 7.0f},    // first child is an element, not text
        {"cdata", "<raw>", 0, 0.0f},
        {"missing", "dflt", 7, 7.0f},   // empty node
    };
    for (const auto& c : cases) {
        const Utils::XmlNode node = doc.Child(c.tag);
        Utils::String text;
        node.GetText(text, "dflt");
        std::string stdText;
        node.GetText(stdText, std::string("dflt"));
        EXPECT_EQ(text, c.text) << c.tag;
        EXPECT_EQ(stdText, c.text) << c.tag;
        EXPECT_EQ(node.GetTextInt(7), c.asInt) << c.tag;
        EXPECT_FLOAT_EQ(node.GetTextFloat(7.0f), c.asFloat) << c.tag;
    }
}

TEST(XmlNode, TextTuplesKeepWhatDoesNotScan)
{
    Document doc("<r><two>1.5,2</two><four>1,2,3,4</four><part>5,x,7</part><empty/></r>");
    float f[4] = {9, 9, 9, 9};
    doc.Child("two").GetTextFloat2(f);
    EXPECT_EQ(std::vector<float>(f, f + 4), std::vector<float>({1.5f, 2, 9, 9}));
    doc.Child("four").GetTextFloat3(f);
    EXPECT_EQ(std::vector<float>(f, f + 4), std::vector<float>({1, 2, 3, 9}));
    doc.Child("four").GetTextFloat4(f);
    EXPECT_EQ(std::vector<float>(f, f + 4), std::vector<float>({1, 2, 3, 4}));

    int n[4] = {9, 9, 9, 9};
    doc.Child("part").GetTextInt4(n);
    EXPECT_EQ(std::vector<int>(n, n + 4), std::vector<int>({5, 9, 9, 9}));
    doc.Child("empty").GetTextInt4(n);
    doc.Child("missing").GetTextFloat4(f);
    EXPECT_EQ(std::vector<int>(n, n + 4), std::vector<int>({5, 9, 9, 9}));
    EXPECT_EQ(std::vector<float>(f, f + 4), std::vector<float>({1, 2, 3, 4}));
}

TEST(XmlNode, AttributesWithDefaults)
{
    Document doc("<r><a v='1,2' e='' n='42abc' f='2.5' w='word'/></r>");
    const Utils::XmlNode a = doc.Child("a");
    const Utils::XmlNode none = doc.Child("missing");

    EXPECT_TRUE(a.HasAttribute("v"));
    EXPECT_TRUE(a.HasAttribute("e"));
    EXPECT_FALSE(a.HasAttribute("zz"));
    EXPECT_FALSE(none.HasAttribute("v"));

    EXPECT_EQ(a.GetAttribute("e", "dflt"), "");               // present but empty
    EXPECT_EQ(a.GetAttribute("zz", "dflt"), "dflt");
    EXPECT_EQ(a.GetAttribute("v", Utils::String("d")), "1,2");
    EXPECT_EQ(a.GetAttribute("v", std::string("d")), "1,2");
    EXPECT_EQ(none.GetAttribute("v", std::string("d")), "d");

    EXPECT_EQ(a.GetAttributeInt("n", 7), 42);
    EXPECT_EQ(a.GetAttributeInt("w", 7), 0);                  // no number: 0, not the default
    EXPECT_EQ(a.GetAttributeInt("e", 7), 0);
    EXPECT_EQ(a.GetAttributeInt("zz", 7), 7);
    EXPECT_FLOAT_EQ(a.GetAttributeFloat("f", 7.0f), 2.5f);
    EXPECT_FLOAT_EQ(none.GetAttributeFloat("f", 7.0f), 7.0f);

    int two[2] = {0, 0};
    a.GetAttributeInt2("v", two);
    EXPECT_EQ(two[0], 1);
    EXPECT_EQ(two[1], 2);
    int four[4] = {9, 9, 9, 9};
    a.GetAttributeInt4("v", four);
    EXPECT_EQ(std::vector<int>(four, four + 4), std::vector<int>({1, 2, 9, 9}));
    none.GetAttributeInt4("v", four);
    a.GetAttributeInt4("zz", four);
    EXPECT_EQ(std::vector<int>(four, four + 4), std::vector<int>({1, 2, 9, 9}));
}

TEST(XmlNode, TextKeepsItsLineBreaks)
{
    // Shader sources in effect files need their preprocessor lines intact.
    Document doc("<r><source>#ifdef A\n  x = 1;\n#endif\n</source></r>");
    Utils::String text;
    doc.Child("source").GetText(text, "");
    EXPECT_EQ(text, "#ifdef A\n  x = 1;\n#endif\n");
}
