// A small DOM over pugixml. A node or attribute that is missing is an empty object, on which every
// operation is harmless; only the end of a node list is a null handle. The ZEB::DOMDocument owns
// the nodes and must outlive every handle into it.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/String.h"

namespace MSXML2 {

class IXMLDOMNode;
class IXMLDOMNodeList;

class IXMLDOMAttribute {
public:
    explicit IXMLDOMAttribute(pugi::xml_attribute attribute) : attribute_(attribute) {}

    bool Exists() const { return !attribute_.empty(); }
    std::string Getvalue() const { return attribute_.value(); }

private:
    pugi::xml_attribute attribute_;
};

using IXMLDOMAttributePtr = std::shared_ptr<IXMLDOMAttribute>;
using IXMLDOMNodeListPtr = std::shared_ptr<IXMLDOMNodeList>;

class IXMLDOMNodePtr : public std::shared_ptr<IXMLDOMNode> {
public:
    IXMLDOMNodePtr() = default;
    explicit IXMLDOMNodePtr(pugi::xml_node node);

    /// False for a null handle, and for a handle to an empty node.
    explicit operator bool() const;
};

/// The attributes of one element. A name finds the first attribute with the very same bytes.
class IXMLDOMNamedNodeMap {
public:
    explicit IXMLDOMNamedNodeMap(pugi::xml_node element) : element_(element) {}

    IXMLDOMAttributePtr getNamedItem(const std::string& name) const;
    IXMLDOMAttributePtr getNamedItem(const std::wstring& name) const;

    /// E_FAIL, with an empty attribute in `*out`, when there is none of that name.
    long raw_getNamedItem(const wchar_t* name, IXMLDOMAttributePtr* out) const;

private:
    pugi::xml_node element_;
};

class IXMLDOMNamedNodeMapPtr {
public:
    explicit IXMLDOMNamedNodeMapPtr(pugi::xml_node element) : map_(element) {}

    const IXMLDOMNamedNodeMap* operator->() const { return &map_; }

private:
    IXMLDOMNamedNodeMap map_;
};

/// The matches of an XPath, in document order.
class IXMLDOMNodeList {
public:
    explicit IXMLDOMNodeList(pugi::xpath_node_set nodes);

    /// A null handle after the last node, and from then on.
    IXMLDOMNodePtr nextNode();

private:
    pugi::xpath_node_set nodes_;
    std::size_t next_ = 0;
};

class IXMLDOMNode {
public:
    explicit IXMLDOMNode(pugi::xml_node node) : node_(node) {}

    IXMLDOMNodePtr selectSingleNode(const std::wstring& xpath) const;
    IXMLDOMNodeListPtr selectNodes(const std::wstring& xpath) const;

    /// The same two, with the handle in `*out`. They always succeed.
    long raw_selectSingleNode(const wchar_t* xpath, IXMLDOMNodePtr* out) const;
    long raw_selectNodes(const wchar_t* xpath, IXMLDOMNodeListPtr* out) const;

    /// Calls `visit` with each match of `xpath`, in document order.
    template <class Visitor>
    void ForEach(const std::wstring& xpath, Visitor visit) const {
        const IXMLDOMNodeListPtr matches = selectNodes(xpath);
        while (const IXMLDOMNodePtr match = matches->nextNode()) visit(match);
    }

    IXMLDOMNamedNodeMapPtr Getattributes() const { return IXMLDOMNamedNodeMapPtr(node_); }

    /// The text of a node is the value of its first child.
    std::string Gettext() const { return node_.first_child().value(); }
    void Puttext(const std::string& text);

    /// Adds an element behind the existing children.
    IXMLDOMNodePtr AppendNode(const char* name);

    pugi::xml_node Native() const { return node_; }

private:
    pugi::xml_node node_;
};

}  // namespace MSXML2

namespace ZEB {

class DOMDocument : public pugi::xml_document {
public:
    /// The document node, which is the parent of the root element.
    MSXML2::IXMLDOMNodePtr operator->() const { return MSXML2::IXMLDOMNodePtr(*this); }

    /// False when the text is not well-formed, or the file is missing or cannot be read.
    bool LoadText(const char* utf8);
    bool LoadFile(const std::string& path);

    /// The root element if it has that name; an empty node if it has another, or if there are
    /// several roots, which the parser lets pass.
    MSXML2::IXMLDOMNodePtr Root(std::string_view name) const;

    /// The empty text for an attribute that is absent.
    static std::string GetAttribute(MSXML2::IXMLDOMNamedNodeMapPtr attributes, const char* name);
    static std::string GetAttribute(MSXML2::IXMLDOMNamedNodeMapPtr attributes, const wchar_t* name);

    /// Adds an attribute behind the existing ones, even if one of them has that name.
    static void SetAttribute(DOMDocument& document, const MSXML2::IXMLDOMNodePtr& node,
                             const ATL::CStringW& name, const ATL::CStringW& value);
};

/// The value of an element's attribute, or the empty text.
inline std::string Attribute(const MSXML2::IXMLDOMNodePtr& element, const char* name) {
    return DOMDocument::GetAttribute(element->Getattributes(), name);
}

/// `text` as it may stand between two tags, and between the quotes of an attribute.
std::string EscapeXmlText(std::string_view text);
std::string EscapeXmlAttribute(std::string_view text);

}  // namespace ZEB
