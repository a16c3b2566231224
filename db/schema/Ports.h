#pragma once

#include "db/schema/RuleTable.h"

/// USysTable22: the catalogue of service ports.
class CServicePortsAccessor : public CCryptoViewAccessor<CServicePortsAccessor> {
public:
    Field<long, 0> id;             // Field1
    Encoded<int> port;             // Field2
    Field<long, 0> nameId;         // Field3: string id
    Field<long, 0> descriptionId;  // Field4: string id

    auto Columns() { return std::tie(id, port, nameId, descriptionId); }

    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable22 ORDER BY Field1";

    /// The ports that are linked to one policy.
    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable22 "
        "WHERE Field1 IN (SELECT Field2 FROM USysTable23 WHERE Field1=?) ORDER BY Field1";

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable22 (Field2,Field3,Field4) VALUES('{}',{},{})", port,
                    nameId, descriptionId));
    }
};

/// The numbers of the ports that are not linked to one policy.
class CServicePortsSmallAccessor : public CCryptoViewAccessor<CServicePortsSmallAccessor> {
public:
    Encoded<int> port;  // USysTable22.Field2

    auto Columns() { return std::tie(port); }

    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field2 FROM USysTable22 "
        "WHERE Field1 NOT IN (SELECT IFNULL(Field2,0) FROM USysTable23 WHERE Field1=?) "
        "ORDER BY Field1";
    static constexpr SqlText kView = SELECT_COMMAND;
};

/// USysTable23: the service ports of a policy.
class CPolicyPortsAccessor : public CPolicyLinkAccessor<CPolicyPortsAccessor> {
public:
    static constexpr RuleTable kTable{"USysTable23", "Field1", "Field2"};
    static constexpr SqlText INSERT_COMMAND = "INSERT INTO USysTable23 (Field1,Field2) VALUES(?,?)";
};
