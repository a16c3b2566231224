// The chain behind InitializationFilterDB. Each step has a manager and transactions of its own, so
// what one has stored stays when a later one fails. An exception ends the chain.

#include <quellbrin/Manager.h>
#include <quellbrin/quellbrin.h>

#include <filesystem>

#include "BuildSettings.h"
#include "api/ExportFrame.h"
#include "base/Xml.h"
#include "db/schema/Strings.h"

namespace {

using MSXML2::IXMLDOMNodePtr;
using ZEB::Attribute;

long InitDatabaseLocal(int locality, int debugLog) {
    CManager manager;
    const long result = manager.Init(locality, settings::kTcpHost, settings::kTcpPort,
                                     ToVariantBool(debugLog != 0));
    return result == S_OK ? manager.InitGroup() : result;
}

struct Catalogue {
    std::vector<_CATEGORY_INFO> categories;
    std::vector<_TERM_INFO> terms;
};

Catalogue ReadCatalogue(const IXMLDOMNodePtr& root) {
    Catalogue catalogue;
    root->ForEach(L"category", [&](const IXMLDOMNodePtr& element) {
        const _CATEGORY_INFO category{Attribute(element, "guid"), Attribute(element, "name")};
        if (!category.cuid.empty() && !category.name.empty())
            catalogue.categories.push_back(category);

        element->ForEach(L"term", [&](const IXMLDOMNodePtr& termElement) {
            const _TERM_INFO term{Attribute(termElement, "name"), category.cuid};
            if (!term.term.empty()) catalogue.terms.push_back(term);
        });
    });
    return catalogue;
}

/// A file that is not there is no failure. One that is there and cannot be used is.
bool PutCatergoriesAndTermsLocal(const std::string& path) {
    ZEB::DOMDocument document;
    if (!document.LoadFile(path)) {
        std::error_code reason;
        return std::filesystem::symlink_status(path, reason).type() ==
               std::filesystem::file_type::not_found;
    }
    const IXMLDOMNodePtr root = document.Root("categories");
    if (!root) return false;

    // The categories go first, so that the terms find theirs.
    const auto [categories, terms] = ReadCatalogue(root);
    CManager manager;
    return !Failed(manager.PutCategories(categories.size(), categories.data())) &&
           !Failed(manager.UpdateData_PutTerms(terms.size(), terms.data()));
}

bool ImportPoliciesLocal(const std::string& path) {
    return !Failed(CManager().ImportPolicyFromFile(path, VARIANT_TRUE));
}

bool InitFilterDB() {
    if (Failed(InitDatabaseLocal(kLocalityRussian, /*debugLog=*/0))) return false;
    // A broken file does not hold up the policies: a second call would stop at the first step.
    const bool categoriesStored = PutCatergoriesAndTermsLocal("categories.xml");
    const bool policiesStored = ImportPoliciesLocal("policies.xml");
    return categoriesStored && policiesStored;
}

}  // namespace

int InitializationFilterDB() {
    return Export(InitFilterDB);
}
