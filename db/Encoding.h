// Flags, codes, times and limits are stored as base64 of their little-endian bytes. This is an
// encoding and nothing more: there is no cipher and no key.
//
// Encoded columns are compared as text, so the width matters: an int 1 never equals a long 1.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Base64.h"
#include "db/Field.h"

static_assert(std::endian::native == std::endian::little && sizeof(long) == 8);

/// The buffer of an encoded scalar of any width.
using ScalarField = Field<char, 18>;

class DBCryptoProvider {
public:
    /// The stored text of `value` at the width of T, which the caller always names.
    template <class T>
    static std::string Encode(std::type_identity_t<T> value) {
        return base64::base64_encode(BytesOf(value));
    }

    /// Writes the stored text and a NUL into `buffer`, as far as they fit. Returns their length.
    template <class T>
    static long Encrypt(const T& value, char* buffer, std::size_t capacity) {
        if (capacity == 0) return 0;
        const std::size_t length = Encode<T>(value).copy(buffer, capacity - 1);
        buffer[length] = '\0';
        return static_cast<long>(length + 1);
    }

    /// Missing high bytes are 0, and more bytes than T holds read as 0. Throws std::runtime_error
    /// for a text that is not base64.
    template <class T>
    static T Decode(std::string_view text) {
        const std::string bytes = base64::base64_decode(text);
        T value{};
        if (bytes.size() <= sizeof(T)) std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }

private:
    template <class T>
    static std::string_view BytesOf(const T& value) {
        static_assert(std::is_arithmetic_v<T>);
        return {reinterpret_cast<const char*>(&value), sizeof(T)};
    }
};

/// Moves values into and out of the fields of an accessor.
class FieldCodec {
public:
    template <class V>
    static void EncryptScalar(const V& value, ScalarField* field) {
        field->length = DBCryptoProvider::Encrypt(value, field->value, sizeof(field->value));
        field->modified = true;
    }

    template <class V>
    static V DecryptScalar(V* out, const ScalarField& field) {
        return *out = DBCryptoProvider::Decode<V>(field.value);
    }

    /// Texts are stored plain.
    template <std::size_t N>
    static void EncryptString(std::string_view text, Field<char, N>* field) {
        field->Set(text);
    }
};

/// An encoded column that knows its width, so that no user of it can write or read another one.
/// `Value` is what the number means, where that is a type of its own.
template <class Stored, class Value = Stored>
struct Encoded : ScalarField {
    Value Get() const {
        Stored stored;
        return static_cast<Value>(FieldCodec::DecryptScalar(&stored, *this));
    }

    void Set(Value number) { FieldCodec::EncryptScalar(static_cast<Stored>(number), this); }
};
