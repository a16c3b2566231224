#include "cloud/Soap.h"

#include <new>

#include "BuildSettings.h"
#include "base/Exception.h"
#include "cloud/Reply.h"

namespace {

using ZEB::ExceptionHttpConnection;

constexpr long kTransferTimeoutMs = 3000;

// Connect puts a slash of its own before this one, and the service expects both.
constexpr char kServicePath[] = "/main.svc";

constexpr char kEnvelope[] =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" )"
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema">)"
    R"(<soap:Body>{}</soap:Body></soap:Envelope>)";

// These are matched literally, so a reply must use the prefix `s`.
constexpr wchar_t kServerResult[] = L"/s:Envelope/s:Body/CheckServerResponse/CheckServerResult";
constexpr wchar_t kLookupResult[] =
    L"/s:Envelope/s:Body/GetUrlCategoriesResponse/GetUrlCategoriesResult";
constexpr wchar_t kLookupCategories[] =
    L"/s:Envelope/s:Body/GetUrlCategoriesResponse/categories/Category/Id";

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

HeaderList MakeHeaders(std::initializer_list<std::string> lines) {
    HeaderList list(nullptr, curl_slist_free_all);
    for (const std::string& line : lines) {
        curl_slist* const head = curl_slist_append(list.get(), line.c_str());
        if (!head) throw std::bad_alloc();
        if (!list) list.reset(head);
    }
    return list;
}

/// Returning 0 makes libcurl abort the transfer. No exception may pass through its frames.
std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* target) noexcept {
    auto* const response = static_cast<std::string*>(target);
    const std::size_t length = size * count;
    if (!response || length > kMaxReplyBytes - response->size()) return 0;
    try {
        response->append(data, length);
        return length;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

/// Calls one operation of the service; false if no response arrived.
bool Call(soap_connection::Connection& connection, const std::wstring& proxyHost, int proxyPort,
          std::string_view operation, std::string_view arguments) {
    const auto action = fmt::format("{}/WebCRS/{}", settings::kServiceNamespace, operation);
    const auto body = fmt::format(R"(<{0} xmlns="{1}">{2}</{0}>)", operation,
                                  settings::kServiceNamespace, arguments);
    try {
        connection.SetProxy(ZEB::ConvertToStringA(proxyHost), proxyPort);
        if (!connection.Connect(settings::kSoapHost, kServicePath)) return false;
        connection.Send(action.c_str(), body.c_str());
        return true;
    } catch (const ExceptionHttpConnection&) {
        return false;
    }
}

}  // namespace

namespace soap_connection {

template <class Value>
void Connection::SetOption(CURLoption option, Value value) {
    if (!handle_) throw ExceptionHttpConnection(ExceptionHttpConnection::kNoHandle);
    const CURLcode result = curl_easy_setopt(handle_.get(), option, value);
    if (result != CURLE_OK) throw ExceptionHttpConnection(result);
}

void Connection::SetProxy(const std::string& host, int port) {
    proxy_ = host.empty() || port == 0 ? "" : fmt::format("http://{}:{}", host, port);
}

bool Connection::Connect(const char* host, const char* path) {
    handle_.reset(curl_easy_init());
    SetOption(CURLOPT_URL, fmt::format("http://{}/{}", host, path).c_str());
    // Setting these two, even to nothing, keeps the environment's proxy variables out.
    SetOption(CURLOPT_PROXY, proxy_.c_str());
    SetOption(CURLOPT_NOPROXY, "");
    SetOption(CURLOPT_NOSIGNAL, 1L);
    SetOption(CURLOPT_TIMEOUT_MS, kTransferTimeoutMs);
    // Or the time-out would wait for a name lookup that hangs. Its thread then ends by itself,
    // which is why the library is never unloaded.
    SetOption(CURLOPT_QUICK_EXIT, 1L);
    return true;
}

void Connection::Send(const char* soapAction, const char* body) {
    const std::string envelope = fmt::format(kEnvelope, body);
    const HeaderList headers = MakeHeaders({
        "Content-Type: text/xml; charset=utf-8", std::string("SOAPAction: ") + soapAction,
        "Accept: text/*; application/soap+xml",
        "Expect:",  // Keeps libcurl from adding this one to a long request.
    });
    response_.clear();
    SetOption(CURLOPT_HTTPHEADER, headers.get());
    SetOption(CURLOPT_POSTFIELDS, envelope.c_str());
    SetOption(CURLOPT_WRITEFUNCTION, &WriteCallback);
    SetOption(CURLOPT_WRITEDATA, &response_);

    const CURLcode result = curl_easy_perform(handle_.get());
    if (result != CURLE_OK) throw ExceptionHttpConnection(result);
}

}  // namespace soap_connection

namespace SoapCRS {

bool CheckServer(const std::wstring& proxyHost, int proxyPort) {
    soap_connection::Connection connection;
    ZEB::DOMDocument reply;
    return Call(connection, proxyHost, proxyPort, "CheckServer", "") &&
           reply.LoadText(connection.Response().c_str()) &&
           reply->selectSingleNode(kServerResult)->Gettext() == "0";
}

bool GetUrlCategories::Do(const char* host, std::vector<int>& categories,
                          const std::wstring& proxyHost, int proxyPort) {
    const std::string url = fmt::format("<URL>{}</URL>", ZEB::EscapeXmlText(host));
    return Call(*this, proxyHost, proxyPort, "GetUrlCategories", url) &&
           ParseXML(Response(), categories);
}

bool GetUrlCategories::ParseXML(const std::string& response, std::vector<int>& categories) {
    ZEB::DOMDocument reply;
    if (!reply.LoadText(response.c_str())) return false;
    MSXML2::IXMLDOMNodePtr result;
    reply->raw_selectSingleNode(kLookupResult, &result);
    return result && MeansSuccess(result->Gettext()) &&
           ReadCategories(reply, kLookupCategories, categories);
}

}  // namespace SoapCRS
