#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// RFC 4648 base64. Byte strings are held in std::string and may contain any byte.
namespace base64 {

/// Padded, without line breaks. `url` selects the URL alphabet, which pads with '.'.
std::string base64_encode(std::string_view bytes, bool url = false);
std::string base64_encode(const unsigned char* data, std::size_t length, bool url = false);

/// With a line break after every 64 (PEM) or 76 (MIME) characters, and none at the end.
std::string base64_encode_pem(std::string_view bytes);
std::string base64_encode_mime(std::string_view bytes);

/// Takes both alphabets, with or without padding. Throws std::runtime_error for a foreign
/// character.
std::string base64_decode(std::string_view text, bool remove_linebreaks = false);

}  // namespace base64
