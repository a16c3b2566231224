#include "cloud/Dns.h"

#include <quellbrin/quellbrin.h>
#include <sys/random.h>

#include "base/Log.h"
#include "base/Parser.h"
#include "cloud/Reply.h"

namespace dns_connection {
namespace {

constexpr std::size_t kMaxDatagramBytes = 512;
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxLabelBytes = 63;
constexpr std::size_t kIdBytes = 2;
constexpr std::size_t kAddressBytes = 4;
constexpr unsigned kFirstPointerByte = 192;
constexpr std::uint16_t kClassInternet = 1;

constexpr std::uint16_t kFlagResponse = 0x8000;
constexpr std::uint16_t kFlagTruncated = 0x0200;
constexpr std::uint16_t kFlagRecursionDesired = 0x0100;
constexpr std::uint16_t kResponseCodeMask = 0x000F;
constexpr std::uint16_t kNoError = 0;
constexpr std::uint16_t kNameError = 3;

/// An A record that carries categories begins with this octet.
constexpr unsigned char kCategoryNetwork = 127;

void AppendWords(std::string& message, std::initializer_list<std::uint16_t> words) {
    for (const std::uint16_t word : words) {
        message += static_cast<char>(word >> 8);
        message += static_cast<char>(word);
    }
}

/// The parts between the separators. Unlike with Parser alone, the last one may be empty.
std::vector<std::string> Split(std::string_view text, char separator) {
    return Parser<std::string>(std::string(text) + separator, {separator}, /*quotesPlain=*/true,
                               /*stripQuotes=*/false);
}

std::optional<std::string> EncodeName(std::string_view name) {
    if (name.ends_with('.')) name.remove_suffix(1);
    // One length byte goes before the first label, and the root's behind the last.
    if (name.size() + 2 > kMaxNameBytes) return std::nullopt;

    std::string encoded;
    for (const std::string& label : Split(name, '.')) {
        if (label.empty() || label.size() > kMaxLabelBytes) return std::nullopt;
        encoded += static_cast<char>(label.size()) + label;
    }
    return encoded + '\0';
}

std::optional<std::string> MakeQuery(std::string_view name, std::uint16_t type) {
    const auto encodedName = EncodeName(name);
    // The id is all that tells the server's reply from a forged one, so it must not be guessable.
    std::uint16_t id = 0;
    if (!encodedName || getrandom(&id, sizeof id, 0) != sizeof id) return std::nullopt;

    std::string query;
    AppendWords(query, {id, kFlagRecursionDesired, /*questions=*/1, 0, 0, 0});
    query += *encodedName;
    AppendWords(query, {type, kClassInternet});
    return query;
}

/// Takes fields off the front of a message. Past its end it yields zeros, and remembers that.
class Reader {
public:
    explicit Reader(std::string_view message) : rest_(message) {}

    bool AtEnd() const { return rest_.empty(); }
    bool RanOut() const { return ranOut_; }

    std::string_view Bytes(std::size_t count) {
        ranOut_ |= count > rest_.size();
        const std::string_view bytes = rest_.substr(0, count);
        rest_.remove_prefix(bytes.size());
        return bytes;
    }

    unsigned Byte() {
        const std::string_view byte = Bytes(1);
        return byte.empty() ? 0 : static_cast<unsigned char>(byte.front());
    }

    std::uint16_t Word() {
        const unsigned high = Byte();
        return high << 8 | Byte();
    }

    /// A compression pointer ends a name, and is never followed.
    void SkipName() {
        while (const unsigned length = Byte()) {
            if (length >= kFirstPointerByte) {
                Byte();
                return;
            }
            Bytes(length);
        }
    }

private:
    std::string_view rest_;
    bool ranOut_ = false;
};

/// Whatever passes here is cached for good, so "no records" must be the server's whole, final word.
bool IsFinalAnswer(std::uint16_t flags) {
    const std::uint16_t code = flags & kResponseCodeMask;
    return (flags & kFlagResponse) && !(flags & kFlagTruncated) &&
           (code == kNoError || code == kNameError);
}

/// The text comes in pieces, each behind its length, which must fill the record exactly.
std::optional<RES_RECORD> ReadTextRecord(std::string_view data) {
    Reader pieces(data);
    std::string text;
    while (!pieces.AtEnd()) text += pieces.Bytes(pieces.Byte());
    if (pieces.RanOut()) return std::nullopt;
    return RES_RECORD{kTypeTxt, text};
}

std::optional<RES_RECORD> ReadRecord(Reader& reader) {
    reader.SkipName();
    const std::uint16_t type = reader.Word();
    reader.Bytes(6);  // class and time to live
    const std::string_view data = reader.Bytes(reader.Word());
    if (reader.RanOut() || (type == kTypeA && data.size() < kAddressBytes)) return std::nullopt;

    if (type == kTypeA) return RES_RECORD{type, std::string(data.substr(0, kAddressBytes))};
    if (type == kTypeTxt) return ReadTextRecord(data);
    return RES_RECORD{type, {}};
}

/// The markers do not fit an octet, so they travel as these stand-ins.
int CategoryOfOctet(unsigned char octet) {
    constexpr int kNoCategory = -2;
    switch (octet) {
        case 255: return TypeUrlAllowNo;
        case 254: return kNoCategory;
        case 251: return TypeUrlConfidence;
        case 127: return TypeUrlAllowYes;
        default: return octet;
    }
}

}  // namespace

bool NonConvert::Append(const RES_RECORD& record, std::vector<int>& values) {
    if (record.type == kTypeA) {
        for (const unsigned char octet : record.data) values.push_back(octet);
    }
    return true;
}

bool Convert::Append(const RES_RECORD& record, std::vector<int>& values) {
    if (record.type == kTypeTxt) {
        const auto numbers = ReadNumbers(Split(record.data, ','));
        if (!numbers) return false;
        for (const int number : *numbers) values.push_back(static_cast<std::uint8_t>(number));
    } else if (record.type == kTypeA) {
        if (!record.data.starts_with(kCategoryNetwork)) return false;
        for (const unsigned char octet : record.data.substr(1)) {
            if (octet != 0) values.push_back(CategoryOfOctet(octet));
        }
    }
    return true;
}

Connection::Connection(const sockaddr_in& server, unsigned port)
    : server_(sockets::Endpoint(server, port)) {
    // With this a closed port fails the receive at once, instead of after the time-out.
    const int on = 1;
    setsockopt(socket_.Handle(), IPPROTO_IP, IP_RECVERR, &on, sizeof on);
}

std::optional<std::string> Connection::Exchange(std::string_view name, std::uint16_t type,
                                                int timeoutMs) {
    const auto query = MakeQuery(name, type);
    if (!query || !socket_.IsOpen()) return std::nullopt;

    const sockets::Deadline deadline = sockets::DeadlineIn(std::chrono::milliseconds(timeoutMs));
    const ssize_t sent = socket_.Until(deadline, [&](int handle) {
        return sendto(handle, query->data(), query->size(), 0,
                      reinterpret_cast<const sockaddr*>(&server_), sizeof server_);
    });
    if (sent < 0) return std::nullopt;

    auto reply = ReceiveFromServer(deadline);
    if (!reply || !reply->starts_with(query->substr(0, kIdBytes))) return std::nullopt;
    return reply;
}

std::optional<std::string> Connection::ReceiveFromServer(sockets::Deadline deadline) {
    std::string datagram(kMaxDatagramBytes, '\0');
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t received = socket_.Until(deadline, [&](int handle) {
        return recvfrom(handle, datagram.data(), datagram.size(), 0,
                        reinterpret_cast<sockaddr*>(&sender), &senderSize);
    });
    const bool fromServer =
        sender.sin_addr.s_addr == server_.sin_addr.s_addr && sender.sin_port == server_.sin_port;
    if (received <= 0 || !fromServer) return std::nullopt;
    datagram.resize(received);
    return datagram;
}

std::optional<std::vector<RES_RECORD>> Connection::ReadAnswers(std::string_view reply) {
    Reader reader(reply);
    reader.Bytes(kIdBytes);
    const std::uint16_t flags = reader.Word();
    const unsigned questions = reader.Word();
    const unsigned answers = reader.Word();
    reader.Bytes(4);  // the counts of the two sections that follow the answers
    for (unsigned i = 0; i < questions; ++i) {
        reader.SkipName();
        reader.Bytes(4);  // type and class
    }
    if (reader.RanOut() || !IsFinalAnswer(flags)) return std::nullopt;

    std::vector<RES_RECORD> records;
    while (records.size() < answers) {
        const auto record = ReadRecord(reader);
        if (!record) return std::nullopt;
        records.push_back(*record);
    }
    return records;
}

}  // namespace dns_connection

bool check_server::CheckServer::Answers(dns_connection::Connection& connection,
                                        const std::string& name, std::span<const int> expected,
                                        int retries) {
    using namespace dns_connection;
    std::vector<int> octets;
    for (; retries > 0; --retries) {
        if (connection.ngethostbyname<NonConvert, kTypeA>(name.c_str(), octets, kTimeoutMs)) break;
    }
    return std::ranges::mismatch(expected, octets).in1 == expected.end();
}

bool UrlCheckDNS2::CheckUrl(const sockaddr_in& server, unsigned port, const char* name,
                            std::vector<int>& categories) {
    using namespace dns_connection;
    using LogEvents::Level;
    g_logStream.Write(Level::Information, "Обработка ссылки <?> на DNS началась");
    if (!Connection(server, port).ngethostbyname<Convert, kTypeTxt>(name, categories, kTimeoutMs)) {
        g_logStream.Write(Level::Error,
                          "Сбой при обращении к ДНС. Запрос на DNS не был отправлен.");
        return false;
    }
    g_logStream.Write(Level::Success, "Обработка ссылки <?> на DNS завершилась успешно");
    return true;
}
