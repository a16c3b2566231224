#include "base/Xml.h"

#include <quellbrin/Types.h>

#include <filesystem>
#include <utility>

namespace MSXML2 {

IXMLDOMNodePtr::IXMLDOMNodePtr(pugi::xml_node node)
    : shared_ptr(std::make_shared<IXMLDOMNode>(node)) {}

IXMLDOMNodePtr::operator bool() const {
    return get() && !get()->Native().empty();
}

IXMLDOMAttributePtr IXMLDOMNamedNodeMap::getNamedItem(const std::string& name) const {
    return std::make_shared<IXMLDOMAttribute>(element_.attribute(name.c_str()));
}

IXMLDOMAttributePtr IXMLDOMNamedNodeMap::getNamedItem(const std::wstring& name) const {
    return getNamedItem(ZEB::ConvertToStringA(name));
}

long IXMLDOMNamedNodeMap::raw_getNamedItem(const wchar_t* name, IXMLDOMAttributePtr* out) const {
    *out = getNamedItem(name);
    return (*out)->Exists() ? S_OK : E_FAIL;
}

IXMLDOMNodeList::IXMLDOMNodeList(pugi::xpath_node_set nodes) : nodes_(std::move(nodes)) {
    nodes_.sort();
}

IXMLDOMNodePtr IXMLDOMNodeList::nextNode() {
    return next_ < nodes_.size() ? IXMLDOMNodePtr(nodes_[next_++].node()) : IXMLDOMNodePtr();
}

IXMLDOMNodePtr IXMLDOMNode::selectSingleNode(const std::wstring& xpath) const {
    return IXMLDOMNodePtr(node_.select_node(ZEB::ConvertToStringA(xpath).c_str()).node());
}

IXMLDOMNodeListPtr IXMLDOMNode::selectNodes(const std::wstring& xpath) const {
    return std::make_shared<IXMLDOMNodeList>(
        node_.select_nodes(ZEB::ConvertToStringA(xpath).c_str()));
}

long IXMLDOMNode::raw_selectSingleNode(const wchar_t* xpath, IXMLDOMNodePtr* out) const {
    *out = selectSingleNode(xpath);
    return S_OK;
}

long IXMLDOMNode::raw_selectNodes(const wchar_t* xpath, IXMLDOMNodeListPtr* out) const {
    *out = selectNodes(xpath);
    return S_OK;
}

void IXMLDOMNode::Puttext(const std::string& text) {
    if (!node_.first_child()) node_.append_child(pugi::node_pcdata);
    node_.first_child().set_value(text.c_str());
}

IXMLDOMNodePtr IXMLDOMNode::AppendNode(const char* name) {
    return IXMLDOMNodePtr(node_.append_child(name));
}

}  // namespace MSXML2

namespace ZEB {
namespace {

std::string Escape(std::string_view text, bool quotesToo) {
    std::string escaped;
    for (const char character : text) {
        if (character == '&') {
            escaped += "&amp;";
        } else if (character == '<') {
            escaped += "&lt;";
        } else if (character == '>') {
            escaped += "&gt;";
        } else if (character == '"' && quotesToo) {
            escaped += "&quot;";
        } else if (character == '\'' && quotesToo) {
            escaped += "&apos;";
        } else {
            escaped += character;
        }
    }
    return escaped;
}

}  // namespace

bool DOMDocument::LoadText(const char* utf8) {
    return utf8 && load_string(utf8);
}

bool DOMDocument::LoadFile(const std::string& path) {
    // pugixml would take a directory for a file of endless size, and try to allocate that.
    std::error_code unreadable;
    return std::filesystem::is_regular_file(path, unreadable) && load_file(path.c_str());
}

MSXML2::IXMLDOMNodePtr DOMDocument::Root(std::string_view name) const {
    const pugi::xml_node root = document_element();
    const bool fits = root.name() == name && select_nodes("*").size() == 1;
    return MSXML2::IXMLDOMNodePtr(fits ? root : pugi::xml_node());
}

std::string DOMDocument::GetAttribute(MSXML2::IXMLDOMNamedNodeMapPtr attributes, const char* name) {
    return attributes->getNamedItem(name)->Getvalue();
}

std::string DOMDocument::GetAttribute(MSXML2::IXMLDOMNamedNodeMapPtr attributes,
                                      const wchar_t* name) {
    return attributes->getNamedItem(name)->Getvalue();
}

void DOMDocument::SetAttribute(DOMDocument& /*document*/, const MSXML2::IXMLDOMNodePtr& node,
                               const ATL::CStringW& name, const ATL::CStringW& value) {
    node->Native().append_attribute(RequireUtf8(name).c_str()).set_value(value.c_str());
}

std::string EscapeXmlText(std::string_view text) {
    return Escape(text, /*quotesToo=*/false);
}

std::string EscapeXmlAttribute(std::string_view text) {
    return Escape(text, /*quotesToo=*/true);
}

}  // namespace ZEB
