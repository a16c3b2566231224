#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// The tokens of a text, split at any of `delimiters`. A delimiter at the very end adds no token.
///
/// Unless `quotesPlain`, delimiters between double quotes do not split. With `stripQuotes` a token
/// loses the quotes around it; one that runs to the end of the text always does.
template <class T>
class Parser : public std::vector<T> {
public:
    Parser(const T& text, const T& delimiters, bool quotesPlain, bool stripQuotes) {
        if (!text.empty()) this->reserve(kUsualTokenCount);
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = FindDelimiter(text, start, delimiters, quotesPlain);
            const T token = text.substr(start, end - start);
            this->push_back(stripQuotes || end == text.size() ? Unquoted(token) : token);
            start = end + 1;
        }
    }

private:
    static constexpr std::size_t kUsualTokenCount = 20;
    static constexpr char kQuote = '"';

    /// The position of the next delimiter that splits, or the length of the text.
    static std::size_t FindDelimiter(const T& text, std::size_t at, const T& delimiters,
                                     bool quotesPlain) {
        for (; at < text.size(); ++at) {
            if (!quotesPlain && text[at] == kQuote) {
                at = std::min(text.find(kQuote, at + 1), text.size()) + 1;
                if (at >= text.size()) break;
            }
            if (delimiters.find(text[at]) != T::npos) return at;
        }
        return text.size();
    }

    static T Unquoted(const T& token) {
        if (!token.starts_with(kQuote) || !token.ends_with(kQuote)) return token;
        return token.size() < 2 ? T() : token.substr(1, token.size() - 2);
    }
};
