#include "support/StandIn.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cstring>

using namespace std::literals;

namespace {

std::string Between(const std::string& text, const std::string& before, const std::string& after) {
    const std::size_t start = text.find(before);
    if (start == text.npos) return "";
    const std::size_t first = start + before.size();
    return text.substr(first, text.find(after, first) - first);
}

std::string Each(const std::vector<int>& numbers, const char* before, const char* after) {
    std::string text;
    for (const int number : numbers) text += before + std::to_string(number) + after;
    return text;
}

std::string BigEndian(std::size_t word) {
    return {static_cast<char>(word >> 8), static_cast<char>(word)};
}

std::string QueriedName(const std::string& query) {
    std::string name;
    for (std::size_t at = 12; query.at(at) != 0; at += query[at] + 1) {
        if (!name.empty()) name += '.';
        name += query.substr(at + 1, query[at]);
    }
    return name;
}

}  // namespace

Reply Reply::Dripping(std::chrono::milliseconds pauseBeforeEachByte) && {
    pause = pauseBeforeEachByte;
    return *this;
}

Reply Reply::FromElsewhere() && {
    fromElsewhere = true;
    return *this;
}

Reply Reply::Never() {
    return Reply("?").Dripping(1h);
}

StandIn::StandIn(Protocol protocol, Responder responder, int port)
    : protocol_(protocol),
      socket_(BoundSocket(protocol == Dns ? SOCK_DGRAM : SOCK_STREAM, port ? port : protocol)),
      stop_(eventfd(0, EFD_CLOEXEC)),
      responder_(std::move(responder)) {
    if (protocol != Dns) listen(socket_, SOMAXCONN);
    thread_ = std::thread([this] {
        while (WaitForInput(socket_)) protocol_ == Dns ? ServeDatagram() : ServeConnection();
    });
}

StandIn::~StandIn() {
    eventfd_write(stop_, 1);
    thread_.join();
}

void StandIn::Respond(Responder responder) {
    const std::scoped_lock lock(mutex_);
    responder_ = std::move(responder);
}

void StandIn::Respond(const Reply& reply) {
    Respond([reply](const std::string&) { return reply; });
}

std::vector<std::string> StandIn::TakeRequests() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(requests_, {});
}

void StandIn::ServeConnection() {
    const Descriptor client(accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC));
    std::string request;
    while (!IsComplete(request)) {
        char chunk[65536];
        const ssize_t received = WaitForInput(client) ? recv(client, chunk, sizeof chunk, 0) : 0;
        if (received <= 0) return;
        request.append(chunk, received);
    }

    const Reply reply = Answer(request);
    if (reply.pause == 0ms) {
        send(client, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
        return;
    }
    for (const char byte : reply.bytes) {
        if (WaitForInput(client, reply.pause.count())) return;  // The client has hung up.
        send(client, &byte, 1, MSG_NOSIGNAL);
    }
}

void StandIn::ServeDatagram() {
    char query[512];
    sockaddr client{};
    socklen_t clientSize = sizeof client;
    const ssize_t received = recvfrom(socket_, query, sizeof query, 0, &client, &clientSize);
    if (received < 0) return;

    const Reply reply = Answer({query, query + received});
    if (reply.pause > 0ms) return;
    const Descriptor elsewhere = BoundSocket(SOCK_DGRAM, 0);
    sendto(reply.fromElsewhere ? elsewhere : socket_, reply.bytes.data(), reply.bytes.size(), 0,
           &client, clientSize);
}

Reply StandIn::Answer(const std::string& request) {
    const std::scoped_lock lock(mutex_);
    requests_.push_back(request);
    return responder_ ? responder_(request) : Reply("");
}

bool StandIn::IsComplete(const std::string& request) const {
    if (protocol_ == Http) {
        const std::size_t headersEnd = request.find("\r\n\r\n");
        return headersEnd != request.npos &&
               request.size() >=
                   headersEnd + 4 + std::stoul(Between(request, "Content-Length: ", "\r"));
    }
    std::uint32_t header[3];
    if (request.size() < sizeof header) return false;
    std::memcpy(header, request.data(), sizeof header);
    const auto [size, uncompressedSize, flags] = header;
    return request.size() >= sizeof header + (flags & 4 ? 0 : 16) + (flags & 8 ? 4 : 0) + size;
}

bool StandIn::WaitForInput(int descriptor, int timeoutMs) const {
    pollfd watched[] = {{descriptor, POLLIN, 0}, {stop_, POLLIN, 0}};
    while (poll(watched, 2, timeoutMs) < 0) {
    }
    return watched[0].revents && !watched[1].revents;
}

StandIn::Responder SoapService(HostCategories hosts) {
    return [hosts](const std::string& request) mutable {
        if (request.find("/WebCRS/CheckServer") != request.npos) {
            return HttpResponse(
                SoapEnvelope("<CheckServerResponse><CheckServerResult>0</CheckServerResult></"
                             "CheckServerResponse>"));
        }
        return HttpResponse(
            SoapEnvelope(SoapLookupReply("0", hosts[Between(request, "<URL>", "</URL>")])));
    };
}

StandIn::Responder TcpService(HostCategories hosts) {
    return [hosts](const std::string& request) mutable {
        const std::string echo = request.substr(12, 4);
        if (echo[0] == 8) return PacketHeaderBytes(0, 0, 13) + echo;
        const std::string answer =
            R"(<msg id="789" res="true">)" +
            Each(hosts[Between(request, "host=\"", "\"")], "<cat>", "</cat>") + "</msg>";
        return PacketHeaderBytes(answer.size(), 0, 12) + echo + answer;
    };
}

StandIn::Responder DnsService(HostCategories hosts, std::string suffix) {
    return [hosts, suffix](const std::string& query) {
        const std::string name = QueriedName(query);
        if (name == "quellbrintest" + suffix) return DnsReply(query, {DnsRecord(1, "\xC0\0\2\1"s)});
        for (const auto& [host, categories] : hosts) {
            if (name != host + suffix) continue;
            return DnsReply(query, {DnsText(Each(categories, ",", "").substr(1))});
        }
        return DnsReply(query, {}, 0x8183);
    };
}

std::string HttpResponse(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string SoapEnvelope(const std::string& body, const std::string& prefix) {
    return "<" + prefix + ":Envelope xmlns:" + prefix +
           "='http://schemas.xmlsoap.org/soap/envelope/'><" + prefix + ":Body>" + body + "</" +
           prefix + ":Body></" + prefix + ":Envelope>";
}

std::string SoapLookupReply(const std::string& result, const std::vector<int>& categories) {
    return "<GetUrlCategoriesResponse "
           "xmlns='http://quellbrin.example/crs'><GetUrlCategoriesResult>" +
           result + "</GetUrlCategoriesResult><categories>" +
           Each(categories, "<Category><Id>", "</Id></Category>") +
           "</categories></GetUrlCategoriesResponse>";
}

std::string PacketHeaderBytes(std::uint32_t size, std::uint32_t uncompressed, std::uint32_t flags) {
    std::string header;
    for (const std::uint32_t field : {size, uncompressed, flags}) {
        for (const int shift : {0, 8, 16, 24}) header += static_cast<char>(field >> shift);
    }
    return header;
}

std::string DnsRecord(int type, const std::string& data) {
    return "\xC0\x0C" + BigEndian(type) + "\0\1\0\0\0\x3C"s + BigEndian(data.size()) + data;
}

std::string DnsText(const std::string& text) {
    return DnsRecord(16, static_cast<char>(text.size()) + text);
}

std::string DnsReply(const std::string& query, const std::vector<std::string>& records, int flags) {
    std::string reply = query.substr(0, 2) + BigEndian(flags) + BigEndian(1) +
                        BigEndian(records.size()) + "\0\0\0\0"s + query.substr(12);
    for (const std::string& record : records) reply += record;
    return reply;
}
