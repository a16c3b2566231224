#pragma once

#include <exception>
#include <string>

/// A failure without a code or a text. It is not a std::exception.
class _com_error {
public:
    virtual ~_com_error() = default;
};

[[noreturn]] inline void _com_issue_error(long /*result*/) {
    throw _com_error();
}

namespace ZEB {

/// The information is in the class and its code; what() stays the generic text.
class Exception : public std::exception {
public:
    explicit Exception(const char* message = "") : message_(message) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

/// A failure of the TCP channel. The code is an errno, or one of the two below.
class ExceptionSocket : public Exception {
public:
    static constexpr int kProtocolError = 1;
    static constexpr int kTooLarge = 2;

    explicit ExceptionSocket(int code) : code(code) {}
    int code;
};

/// A failure of the SOAP channel. The code is a CURLcode, or the one below.
class ExceptionHttpConnection : public Exception {
public:
    static constexpr int kNoHandle = 1;

    explicit ExceptionHttpConnection(int code) : code(code) {}
    int code;
};

/// A payload that does not inflate. The code is zlib's.
class ExceptionDeCompress : public Exception {
public:
    explicit ExceptionDeCompress(int code) : code(code) {}
    int code;
};

/// A failure of the column encoding.
class ExceptionCrypto : public Exception {
public:
    using Exception::Exception;
};

}  // namespace ZEB
