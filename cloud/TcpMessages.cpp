#include "cloud/TcpMessages.h"

#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Exception.h"
#include "cloud/Reply.h"
#include "cloud/TcpConnection.h"

namespace {

using MSXML2::IXMLDOMNodePtr;
using tcp_connection::Connection;
using tcp_connection::PacketFlag;
using CheckUrlInfo = CheckUrlCRS::ConnectionToCRS::CheckUrlInfo;

constexpr int kSubType = 1;
constexpr unsigned short kProbeTag = 174;
constexpr int kMessageId = 789;
constexpr long kServiceFailed = 0x1000;
constexpr long kNotAuthorised = 0x1001;

struct Request {
    Connection::TypePacket type;
    unsigned long flags;
    unsigned short tag;
    std::string payload;
};

struct Reply {
    bool isServicePacket;
    std::string payload;
};

std::optional<Reply> Exchange(const sockaddr_in& address, unsigned port, unsigned long timeoutMs,
                              const Request& request) {
    try {
        Connection connection(address, port);
        if (!connection.Connect(timeoutMs)) return std::nullopt;
        connection.Send_raw(request.payload.data(), request.payload.size(), request.type,
                            request.flags, kSubType, request.tag);
        std::vector<char> payload;
        connection.Receive(payload);
        return Reply{(connection.ReceivedFlags() & PacketFlag::Service) != 0,
                     {payload.begin(), payload.end()}};
    } catch (const ZEB::ExceptionSocket&) {
        return std::nullopt;
    } catch (const ZEB::ExceptionDeCompress&) {
        return std::nullopt;
    }
}

/// Throws std::range_error for a value that is not UTF-8.
std::optional<std::wstring> FindAttribute(const IXMLDOMNodePtr& element, const wchar_t* name) {
    MSXML2::IXMLDOMAttributePtr attribute;
    if (element->Getattributes()->raw_getNamedItem(name, &attribute) != 0) return std::nullopt;
    return ZEB::ConvertToStringW(attribute->Getvalue());
}

bool ReadReply(const ZEB::DOMDocument& reply, CheckUrlInfo& info, std::vector<int>& categories) {
    if (reply->selectSingleNode(LR"(/msg[@error="true"])")) {
        info.error.code = kServiceFailed;
        return false;
    }
    info.auth = !reply->selectSingleNode(LR"(/msg[@auth="false"])");
    if (!info.auth) {
        info.error.code = kNotAuthorised;
        return true;
    }

    const IXMLDOMNodePtr message = reply->selectSingleNode(L"/msg");
    if (!message) {
        if (!info.error.ParseError(reply->selectSingleNode(L"/error"))) return false;
        info.id = info.error.id;
        return true;
    }
    if (const auto error = message->selectSingleNode(L"error")) return info.error.ParseError(error);

    const auto id = FindAttribute(message, L"id");
    if (!id) return false;
    info.id = _ttoi(*id);
    info.res = FindAttribute(message, L"res") == L"true";
    return ReadCategories(reply, L"/msg/cat", categories);
}

}  // namespace

bool ActiveCRS::EventServerActived(const sockaddr_in& address, unsigned port,
                                   unsigned long timeoutMs) {
    const Request probe{.type = Connection::TypePacket::Probe,
                        .flags = PacketFlag::Service | PacketFlag::NoHash | PacketFlag::Extension,
                        .tag = kProbeTag,
                        .payload = ""};
    const auto reply = Exchange(address, port, timeoutMs, probe);
    return reply && reply->isServicePacket && reply->payload.empty();
}

bool Error_Info::ParseError(const IXMLDOMNodePtr& node) {
    if (const auto value = FindAttribute(node, L"id")) id = _ttoi(*value);
    const auto codeText = FindAttribute(node, L"code");
    if (!codeText) return false;
    code = std::wcstol(codeText->c_str(), nullptr, 10);
    if (code == 0 && !MeansSuccess(ZEB::ConvertToStringA(*codeText))) code = kServiceFailed;
    text = ZEB::Attribute(node, "text");
    return true;
}

namespace CheckUrlCRS {

bool ConnectionToCRS::CheckUrl(const sockaddr_in& address, unsigned port, const char* host,
                               std::vector<int>& categories) const {
    const Request check{.type = Connection::TypePacket::CheckUrl,
                        .flags = PacketFlag::NoHash | PacketFlag::Extension,
                        .tag = 0,
                        .payload = fmt::format(R"(<msg id="{}" host="{}"/>)", kMessageId,
                                               ZEB::EscapeXmlAttribute(host))};
    const auto reply = Exchange(address, port, kTcpTimeoutMs, check);
    if (!reply || reply->isServicePacket) return false;

    CheckUrlInfo info;
    return ParseXMLCheckUrl(reply->payload.c_str(), info, categories) && info.error.code == 0 &&
           info.id == kMessageId;
}

bool ConnectionToCRS::ParseXMLCheckUrl(const char* replyText, CheckUrlInfo& info,
                                       std::vector<int>& categories) const {
    ZEB::DOMDocument reply;
    if (!reply.LoadText(replyText)) return false;
    try {
        return ReadReply(reply, info, categories);
    } catch (const std::range_error&) {
        info.error.code = kServiceFailed;
        return false;
    }
}

}  // namespace CheckUrlCRS
