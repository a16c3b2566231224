// File types, their extensions, and what a policy says about both.
#pragma once

#include "db/schema/LastIdentity.h"
#include "db/schema/RuleTable.h"

/// USysTable19: the catalogue of file types.
class CFileTypesAccessor : public CCryptoViewAccessor<CFileTypesAccessor> {
public:
    Field<long, 0> id;      // Field1
    Field<long, 0> nameId;  // Field2: string id
    Encoded<int> code;      // Field3

    auto Columns() { return std::tie(id, nameId, code); }

    static constexpr SqlText kView = "SELECT Field1,Field2,Field3 FROM USysTable19 WHERE Field1=?";

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable19 (Field2,Field3) VALUES({},'{}')", nameId, code));
    }

    /// The id of the file type that was inserted last.
    static long LastId(COLEDBSession& session) {
        return CLastIdentityAccessor::Query(session, Sql("SELECT MAX(Field1) FROM USysTable19"));
    }
};

/// USysTable20: the catalogue of extensions.
class CExtensionAccessor : public CCryptoViewAccessor<CExtensionAccessor> {
public:
    Field<long, 0> id;             // Field1
    Field<long, 0> fileTypeId;     // Field2
    Field<char, 102> name;         // Field3
    Field<long, 0> descriptionId;  // Field4: string id

    auto Columns() { return std::tie(id, fileTypeId, name, descriptionId); }

    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable20 ORDER BY Field1";

    void SetName(const char* text) { name.Set(text); }

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable20 (Field2,Field3,Field4) VALUES({},'{}',{})", fileTypeId,
                    name, descriptionId));
    }
};

/// Just the id and the text of an extension.
class CExtensionSmallAccessor : public CCryptoViewAccessor<CExtensionSmallAccessor> {
public:
    Field<long, 0> id;      // USysTable20.Field1
    Field<char, 102> name;  // USysTable20.Field3

    auto Columns() { return std::tie(id, name); }

    static constexpr SqlText kView = "SELECT Field1,Field3 FROM USysTable20 ORDER BY Field1";

    /// The extensions that are linked to one policy.
    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field1,Field3 FROM USysTable20 "
        "WHERE Field1 IN (SELECT Field2 FROM USysTable21 WHERE Field1=?) ORDER BY Field1";
};

/// USysTable21: the extensions of a policy.
class CPolicyExtensionAccessor : public CPolicyLinkAccessor<CPolicyExtensionAccessor> {
public:
    static constexpr RuleTable kTable{"USysTable21", "Field1", "Field2"};
    static constexpr SqlText INSERT_COMMAND = "INSERT INTO USysTable21 (Field1,Field2) VALUES(?,?)";
};

/// USysTable31, which other programs fill: the settings of one policy for file types.
class CFileTypesAndContentInPolicyAccessor
    : public CCryptoViewAccessor<CFileTypesAndContentInPolicyAccessor> {
public:
    Field<long, 0> policyId;    // Field1
    Field<long, 0> fileTypeId;  // Field2
    Encoded<int> setting;       // Field3
    Encoded<int> code;          // USysTable19.Field3

    auto Columns() { return std::tie(policyId, fileTypeId, setting, code); }

    static constexpr SqlText SELECT_COMMAND =
        "SELECT r.Field1,r.Field2,r.Field3,t.Field3 FROM USysTable31 r "
        "JOIN USysTable19 t ON t.Field1=r.Field2 WHERE r.Field1=? ORDER BY r.rowid";
    static constexpr SqlText kView = SELECT_COMMAND;

    /// For counting: with the rules whose file type is missing, which SELECT_COMMAND leaves out.
    static Sql SelectAllRules(long policyId) {
        return Sql("SELECT Field1 FROM USysTable31 WHERE Field1=?", policyId);
    }
};
