/*
 * Pins down how the XML wrapper reads and builds documents: node lists from XPath queries, lookups
 * that find nothing, and trees put together node by node. Each test starts from its own
 * DOMDocument and reaches selections, attributes and new nodes through it.
 */
#include "base/Xml.h"

#include <gtest/gtest.h>
#include <quellbrin/Types.h>

#include <sstream>

namespace {

using ZEB::DOMDocument;

TEST(XmlTest, AListYieldsItsNodesInDocumentOrderAndThenNullForGood) {
    DOMDocument document;
    ASSERT_TRUE(document.LoadText("<r><a><n>1</n></a><n>2</n><a><n><![CDATA[3]]></n></a></r>"));
    // The union names r/n first, yet the texts come out as 1, 2, 3: the order is that of the
    // document and not that of the expression.
    const auto list = document->selectNodes(L"r/n | r/a/n");
    for (const char* text : {"1", "2", "3"}) EXPECT_EQ(list->nextNode()->Gettext(), text);
    EXPECT_EQ(list->nextNode().get(), nullptr);
    EXPECT_EQ(list->nextNode().get(), nullptr);
}

TEST(XmlTest, WhatIsMissingIsEmptyAndHarmless) {
    DOMDocument document;
    ASSERT_TRUE(document.LoadText(R"(<msg id="789"/>)"));
    const auto missing = document->selectSingleNode(L"other");
    EXPECT_FALSE(missing);
    missing->Puttext("x");
    EXPECT_FALSE(missing->AppendNode("child"));
    EXPECT_EQ(missing->Gettext(), "");
    EXPECT_EQ(ZEB::Attribute(missing, "id"), "");

    const auto attributes = document->selectSingleNode(L"msg")->Getattributes();
    MSXML2::IXMLDOMAttributePtr attribute;
    // Attribute names are case sensitive. After the miss the attribute pointer can still be used
    // and reads as an empty value.
    EXPECT_EQ(attributes->raw_getNamedItem(L"ID", &attribute), E_FAIL);
    EXPECT_EQ(attribute->Getvalue(), "");
    EXPECT_EQ(attributes->raw_getNamedItem(L"id", &attribute), S_OK);
    EXPECT_EQ(DOMDocument::GetAttribute(attributes, L"id"), "789");
}

TEST(XmlTest, BuildingAppendsAttributesAndReplacesText) {
    DOMDocument document;
    const auto root = document->AppendNode("r");
    DOMDocument::SetAttribute(document, root, "a", "1");
    DOMDocument::SetAttribute(document, root, "a", "<2");
    // A lone byte 0x80 is not valid UTF-8. The throw leaves nothing behind in the root, as the
    // printed text below shows.
    EXPECT_THROW(DOMDocument::SetAttribute(document, root, "\x80", ""), std::range_error);
    root->Puttext("old");
    root->Puttext("a&b");

    std::ostringstream text;
    document.print(text, "", pugi::format_raw);
    EXPECT_EQ(text.str(), R"(<r a="1" a="&lt;2">a&amp;b</r>)");
}

}  // namespace
