// The ports, terms, extensions and file types of the bound policy.

#include <quellbrin/Filter.h>

#include "db/schema/Categories.h"
#include "db/schema/FileTypes.h"
#include "db/schema/Ports.h"
#include "filter/Listing.h"

namespace {

constexpr int kPortCapacity = 99;

constexpr FailureTexts kPortsFailed{
    "Ошибка при обращении к БД GetPorts: ",
    "Криптографическая ошибка при получении фильтром списка портов: ",
};
constexpr FailureTexts kCountTermsFailed{
    "Ошибка при обращении к БД GetCountTerms: ",
    "Криптографическая ошибка при получении списка терминов: ",
};
constexpr FailureTexts kTermsFailed{
    "Ошибка при обращении к БД GetTerms: ",
    "Криптографическая ошибка при получении терминов: ",
};
constexpr FailureTexts kExtensionsFailed{
    "Ошибка при обращении к БД GetExtensions: ",
    "Криптографическая ошибка при получении расширений файлов: ",
};
constexpr FailureTexts kCountExtensionsFailed{"Ошибка при обращении к БД GetCountExtensions: ", ""};
constexpr FailureTexts kCountFileTypesFailed{"Ошибка при обращении к БД GetCountFileTypes: ", ""};

using Ports = CServicePortsSmallAccessor;
using Terms = CTermsNameAccessor;
using Extensions = CExtensionSmallAccessor;
using FileTypes = CFileTypesAndContentInPolicyAccessor;

}  // namespace

long CFilter::get_CountPorts(int* count) {
    *count = kPortCapacity;
    return S_OK;
}

long CFilter::GetPorts(int* count, int* ports) {
    return List<Ports>(db_, kPortsFailed, Sql(Ports::SELECT_COMMAND, policy_.id), count, ports,
                       [](const Ports& row) { return row.port.Get(); });
}

long CFilter::GetCountTerms(int* count) {
    return CountListed(db_, kCountTermsFailed, Sql(Terms::SELECT_COMMAND, policy_.id), count);
}

long CFilter::GetTerms(int* count, std::vector<std::string>& terms) {
    return List<Terms>(db_, kTermsFailed, Sql(Terms::SELECT_COMMAND, policy_.id), count, terms,
                       [](const Terms& row) { return row.term.Get(); });
}

long CFilter::GetCountExtensions(int* count) {
    return CountListed(db_, kCountExtensionsFailed, Sql(Extensions::SELECT_COMMAND, policy_.id),
                       count);
}

long CFilter::GetExtensions(int* count, std::vector<std::string>& extensions) {
    return List<Extensions>(db_, kExtensionsFailed, Sql(Extensions::SELECT_COMMAND, policy_.id),
                            count, extensions,
                            [](const Extensions& row) { return row.name.Get(); });
}

long CFilter::GetCountFileTypes(int* count) {
    return CountListed(db_, kCountFileTypesFailed, FileTypes::SelectAllRules(policy_.id), count);
}

long CFilter::GetFileTypes(int* count, _FILE_TYPE* out) {
    return List<FileTypes>(db_, {}, Sql(FileTypes::SELECT_COMMAND, policy_.id), count, out,
                           [](const FileTypes& row) {
                               return _FILE_TYPE{row.code.Get(), row.setting.Get()};
                           });
}
