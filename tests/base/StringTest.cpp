#include "base/String.h"

#include <gmock/gmock.h>

#include "base/Parser.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(StringTest, ReplaceGoesLeftToRightAndNeverSearchesWhatItInserted) {
    const struct {
        const char *text, *from, *to, *expected;
    } cases[] = {
        {"a ?URLNOTFOUND b", "?URL", "x", "a xNOTFOUND b"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "x", "y", "abc"},
        {"abc", "", "y", "abc"},
    };
    for (const auto& [text, from, to, expected] : cases) {
        ATL::CStringW string = text;
        string.Replace(from, to);
        EXPECT_EQ(string, expected);
    }
}

TEST(StringTest, FormatsCutsAndJoins) {
    ATL::CStringW text = "old";
    text.Format("{}-{}{{", 5L, ATL::CStringW("x'"));
    EXPECT_EQ(text, "5-x'{");
    EXPECT_EQ(text.Right(2), "'{");
    EXPECT_EQ(text.Right(9), text);
    EXPECT_EQ(text.Right(0), "");
    EXPECT_EQ(text.Right(-1), "");
    EXPECT_EQ((text + std::string("a") + "b").Right(3), "{ab");
}

TEST(StringTest, ConvertsTheFirstAndLastCharacterOfEachLengthBothWays) {
    const std::wstring wide = L"\x7F\x80\x7FF\x800\xFFFF\x10000\x10FFFF";
    const std::string utf8 =
        "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    EXPECT_EQ(ZEB::ConvertToStringA(wide), utf8);
    EXPECT_EQ(ZEB::ConvertToStringW(utf8), wide);
    EXPECT_EQ(ATL::CStringW(wide.c_str()), utf8);
}

TEST(StringTest, RefusesWhatIsNotUnicode) {
    for (const wchar_t* wide : {L"\xD800", L"\xDFFF", L"\x110000", L"\xFFFFFFFF"}) {
        EXPECT_THAT([&] { ZEB::ConvertToStringA(wide); },
                    ThrowsMessage<std::range_error>(StrEq("wstring_convert::to_bytes")));
    }
    for (const char* bytes : {"\x80", "a\xD0", "\xD0z", "\xC0\x80", "\xED\xA0\x80",
                              "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"}) {
        EXPECT_THAT([&] { ZEB::ConvertToStringW(bytes); },
                    ThrowsMessage<std::range_error>(StrEq("wstring_convert::from_bytes")));
    }
}

TEST(StringTest, ACutSplitsAnyBytesButThoseOfAValidCharacter) {
    const std::pair<const char*, const char*> cutToThree[] = {
        {"aя", "aя"},
        {"aяb", "aя"},
        {"abя", "ab"},
        {"a€", "a"},
        {"😀", ""},
        {"\xFF\xFFя", "\xFF\xFF"},
        {"ab\xD1z", "ab\xD1"},
        {"\x80\x80\x80\x80", "\x80\x80\x80"},
        {"a\xED\xA0\x80", "a\xED\xA0"},
    };
    for (const auto& [text, cut] : cutToThree) EXPECT_EQ(ZEB::CutToFit(text, 3), cut);
    EXPECT_EQ(ZEB::CutToFit("€", 1), "");
}

TEST(StringTest, ConvertsNumbers) {
    EXPECT_EQ(ZEB::ConvertToStringW(-1, 16), "ffffffffffffffff");
    EXPECT_EQ(ZEB::ConvertToStringA(255, 8), "255");
    EXPECT_EQ(ZEB::ConvertToString<ATL::CStringW>(-5, 16), "-5");
    EXPECT_EQ(_ttoi(L" 42abc"), 42);
    EXPECT_EQ(_ttoi(L"abc"), 0);
    EXPECT_EQ(_ttoi(L"99999999999999999999"), -1);
}

TEST(ParserTest, SplitsAtDelimitersOutsideQuotes) {
    const struct {
        const char* text;
        bool quotesPlain, stripQuotes;
        std::vector<std::string> tokens;
    } cases[] = {
        {"", true, false, {}},
        {"&a&b&&c&", true, false, {"", "a", "b", "", "c"}},
        {R"(a&"x&y"&b)", true, false, {"a", R"("x)", R"(y")", "b"}},
        {R"(a&"x&y"&b)", false, false, {"a", R"("x&y")", "b"}},
        {R"(a&"x&y"&b)", false, true, {"a", "x&y", "b"}},
        {R"(a&"x&y")", false, false, {"a", "x&y"}},
        {R"(a&"x&y)", false, false, {"a", R"("x&y)"}},
        {R"("a""b&c)", false, false, {R"("a""b)", "c"}},
        {R"("&")", true, true, {"", ""}},
    };
    for (const auto& [text, quotesPlain, stripQuotes, tokens] : cases) {
        EXPECT_EQ(Parser<std::string>(text, "&", quotesPlain, stripQuotes), tokens) << text;
    }
}

}  // namespace
