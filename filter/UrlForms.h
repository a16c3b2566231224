// How a URL that the host application passes, without a scheme, relates to what is stored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The URL up to its first '/', '?', '%', '&' or backslash. Case, port and a trailing dot stay.
std::string_view HostOf(std::string_view url);

/// The host and its parent domains, longest first: a.b.c, b.c, c. Those that are longer than any
/// stored text can be are left out, so that a huge host costs no more than its length.
std::vector<std::string> CreateURLSubDomain(std::string_view host);

/// The distinct texts by which a list entry may name the URL: as it is passed, and as an entry that
/// was given with a scheme is stored.
std::vector<std::string> ListedForms(std::string_view url);
