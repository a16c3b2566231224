// The category catalogue, the categories that each policy allows, and the terms of a category.
#pragma once

#include "db/schema/RuleTable.h"

/// USysTable7: the catalogue.
class CCategoryAccessor : public CCryptoViewAccessor<CCategoryAccessor> {
public:
    Field<long, 0> id;      // Field1: what links refer to
    Encoded<long> number;   // Field2: what the service, the XML formats and a verdict use
    Field<long, 0> nameId;  // Field3: string id

    auto Columns() { return std::tie(id, number, nameId); }

    static constexpr SqlText kView = "SELECT Field1,Field2,Field3 FROM USysTable7 ORDER BY Field1";

    /// The categories that one policy allows.
    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field1,Field2,Field3 FROM USysTable7 "
        "WHERE Field1 IN (SELECT Field2 FROM USysTable6 WHERE Field1=?) ORDER BY Field1";

    static constexpr SqlText DELETE_COMMAND = "DELETE FROM USysTable7 WHERE Field1=?";

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable7 (Field2,Field3) VALUES('{}',{})", number, nameId));
    }

    /// Removes a category with the links that policies and cached hosts have to it.
    void Delete(long categoryId) {
        Execute(Sql("DELETE FROM USysTable6 WHERE Field2=?", categoryId));
        Execute(Sql("DELETE FROM USysTable16 WHERE Field2=?", categoryId));
        Execute(Sql(DELETE_COMMAND, categoryId));
    }
};

/// Categories with their names in the locality of the settings row. One that has no name there is
/// left out.
class CCategoryStringAccessor : public CCryptoViewAccessor<CCategoryStringAccessor> {
public:
    Field<long, 0> id;       // USysTable7.Field1
    Encoded<long> number;    // USysTable7.Field2
    Field<char, 1382> name;  // USysTable32.Field4

    auto Columns() { return std::tie(id, number, name); }

    /// The categories that one policy allows.
    static constexpr SqlText SELECT_COMMAND =
        "SELECT c.Field1,c.Field2,s.Field4 FROM USysTable7 c "
        "JOIN USysTable32 s ON s.Field2=c.Field3 "
        "WHERE s.Field3=(SELECT Field6 FROM USysTable1 ORDER BY Field1) "
        "AND c.Field1 IN (SELECT Field2 FROM USysTable6 WHERE Field1=?) ORDER BY c.Field1,s.Field1";
    static constexpr SqlText kView = SELECT_COMMAND;

    static Sql SelectAll() { return Sql(kNamed) + " ORDER BY c.Field1,s.Field1"; }

    static Sql SelectByNumber(long number, DBCryptoProvider& crypto) {
        return Sql(kNamed) + Sql(" AND c.Field2='?GUID' ORDER BY c.Field1,s.Field1")
                                 .With("?GUID", crypto.Encode<long>(number));
    }

private:
    static constexpr SqlText kNamed =
        "SELECT c.Field1,c.Field2,s.Field4 FROM USysTable7 c "
        "JOIN USysTable32 s ON s.Field2=c.Field3 "
        "WHERE s.Field3=(SELECT Field6 FROM USysTable1 ORDER BY Field1)";
};

/// USysTable6: the categories that a policy allows. It blocks all others.
class CPolicyCategoryAccessor : public CPolicyLinkAccessor<CPolicyCategoryAccessor> {
public:
    static constexpr RuleTable kTable{"USysTable6", "Field1", "Field2"};
    static constexpr SqlText INSERT_COMMAND = "INSERT INTO USysTable6 (Field1,Field2) VALUES(?,?)";
};

/// USysTable8: the words that belong to a category.
class CTermsAccessor : public CCryptoViewAccessor<CTermsAccessor> {
public:
    Field<long, 0> id;          // Field1
    Field<char, 699> term;      // Field2
    Field<long, 0> categoryId;  // Field3

    auto Columns() { return std::tie(id, term, categoryId); }

    static constexpr SqlText kView = "SELECT Field1,Field2,Field3 FROM USysTable8 ORDER BY Field1";

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable8 (Field2,Field3) VALUES('{}',{})", term, categoryId));
    }
};

/// The terms of the categories that one policy does not allow.
class CTermsNameAccessor : public CCryptoViewAccessor<CTermsNameAccessor> {
public:
    Field<char, 699> term;  // USysTable8.Field2

    auto Columns() { return std::tie(term); }

    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field2 FROM USysTable8 "
        "WHERE Field3 NOT IN (SELECT IFNULL(Field2,0) FROM USysTable6 WHERE Field1=?) "
        "ORDER BY Field1";
    static constexpr SqlText kView = SELECT_COMMAND;
};
