/*
 * Fixes the Base64 text under which numbers are stored, and how texts are read back and cut to
 * their fields. The text holds the little-endian bytes of the value, so the same number looks
 * different for each width.
 */
#include "db/Encoding.h"

#include <gtest/gtest.h>

namespace {

template <class T>
void ExpectStoredAs(T value, const std::string& text) {
    Encoded<T> field;
    field.Set(value);
    EXPECT_EQ(field.value, text);
    // The length includes the terminating zero, so AQ== counts as 5.
    EXPECT_EQ(field.length, text.size() + 1);
    EXPECT_TRUE(field.modified);
    EXPECT_EQ(field.Get(), value);
}

TEST(EncodingTest, EachWidthHasItsOwnText) {
    ExpectStoredAs<unsigned char>(1, "AQ==");
    ExpectStoredAs<short>(1, "AQA=");
    ExpectStoredAs<short>(-1, "//8=");
    ExpectStoredAs<int>(1, "AQAAAA==");
    ExpectStoredAs<int>(-1, "/////w==");
    ExpectStoredAs<long>(1, "AQAAAAAAAAA=");
    ExpectStoredAs<long>(-5, "+/////////8=");
    ExpectStoredAs<long>(4294967296, "AAAAAAEAAAA=");
    ExpectStoredAs<double>(1, "AAAAAAAA8D8=");
}

TEST(EncodingTest, ANarrowerTextIsNotSignExtendedAndAWiderOneIsZero) {
    // Four bytes of 255 fill only the low half of a long, which gives 4294967295 and not -1. Eight
    // bytes do not fit into an int and read as 0, as does an empty text.
    EXPECT_EQ(DBCryptoProvider::Decode<long>("/////w=="), 4294967295);
    EXPECT_EQ(DBCryptoProvider::Decode<short>("/w"), 255);
    EXPECT_EQ(DBCryptoProvider::Decode<int>("AQAAAAAAAAA="), 0);
    EXPECT_EQ(DBCryptoProvider::Decode<int>(""), 0);
    EXPECT_THROW(DBCryptoProvider::Decode<int>("AQ AAA=="), std::runtime_error);
}

TEST(EncodingTest, ATextIsCutToItsField) {
    // One of the 83 places is for the terminator, so 83 letters are cut to 82. An empty text has
    // the length 0 and not 1.
    for (const auto& [given, stored, length] : {std::tuple{0, 0, 0}, {82, 82, 83}, {83, 82, 83}}) {
        Field<char, 83> field;
        FieldCodec::EncryptString(std::string(given, 'x'), &field);
        EXPECT_EQ(field.Get(), std::string(stored, 'x'));
        EXPECT_EQ(field.length, length);
        EXPECT_TRUE(field.modified);
    }
}

}  // namespace
