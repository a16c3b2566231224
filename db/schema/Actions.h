#pragma once

#include "base/String.h"
#include "db/RecordSet.h"

/// USysTable5: what a policy can do with a host. The row id is the ActionId.
class CActionAccessor : public CCryptoViewAccessor<CActionAccessor> {
public:
    Field<long, 0> id;              // Field1
    Encoded<int> allow;             // Field2
    Encoded<int> journal;           // Field3
    Field<char, 1382> name;         // Field4: in English
    Field<char, 1382> description;  // Field5: in Russian

    auto Columns() { return std::tie(id, allow, journal, name, description); }

    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4,Field5 FROM USysTable5 ORDER BY Field1";

    void SetDescriptionLoc(const wchar_t* text) { description.Set(ZEB::ConvertToStringA(text)); }

    void InsertData() {
        Execute(
            Sql("INSERT INTO USysTable5 (Field2,Field3,Field4,Field5) "
                "VALUES('{}','{}','{}','{}')",
                allow, journal, name, description));
    }
};
