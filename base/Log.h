#pragma once

#include <string_view>

namespace LogEvents {

enum class Level { Success = 0, Error = 1, Information = 3 };

/// Where every log record goes. The library has no output of its own, so it discards them.
class LogStream {
public:
    void Write(Level, std::string_view /*text*/, std::string_view /*detail*/ = {}) {}
};

}  // namespace LogEvents

inline LogEvents::LogStream g_logStream;
