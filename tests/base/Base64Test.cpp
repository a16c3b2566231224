#include "base/Base64.h"

#include <gmock/gmock.h>

namespace {

using namespace base64;

TEST(Base64Test, EncodesWithPaddingInEitherAlphabet) {
    EXPECT_EQ(base64_encode(""), "");
    EXPECT_EQ(base64_encode("a"), "YQ==");
    EXPECT_EQ(base64_encode("ab"), "YWI=");
    EXPECT_EQ(base64_encode("abc"), "YWJj");
    const unsigned char bytes[] = {0xFB, 0xFF, 0xBF, 0};
    EXPECT_EQ(base64_encode(bytes, sizeof bytes, false), "+/+/AA==");
    EXPECT_EQ(base64_encode(bytes, sizeof bytes, true), "-_-_AA..");
}

TEST(Base64Test, BreaksLinesButNeverAtTheEnd) {
    EXPECT_EQ(base64_encode_pem(std::string(48, '\0')), std::string(64, 'A'));
    EXPECT_EQ(base64_encode_pem(std::string(49, '\0')), std::string(64, 'A') + "\nAA==");
    EXPECT_EQ(base64_encode_mime(std::string(58, '\0')), std::string(76, 'A') + "\nAA==");
}

TEST(Base64Test, DecodingIsTolerantOfPaddingAndStrictAboutCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"YWI=", "ab"}, {"YWI", "ab"},      {"YWI.", "ab"},           {"YQ=!", "a"},
        {"Y", ""},      {"YQ==YQ==", "aa"}, {"-_+/", "\xFB\xFF\xBF"},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(base64_decode(text), bytes) << text;
    EXPECT_EQ(base64_decode("YW\nJj", true), "abc");

    for (const char* text : {"YW J", "YWI\r", "=WJj", "Y=", "YW\nJj"}) {
        EXPECT_THAT([&] { base64_decode(text); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::StrEq("Input is not valid base64-encoded data.")));
    }
}

}  // namespace
