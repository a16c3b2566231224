#pragma once

#include <quellbrin/Types.h>

#include <string>

#include "db/RecordSet.h"

/// USysTable4: the policies. A flag is 1 or 0.
class CPolicyAccessor : public CCryptoViewAccessor<CPolicyAccessor> {
public:
    Field<long, 0> id;             // Field1
    Field<long, 0> known;          // Field2: ActionId
    Field<long, 0> unknown;        // Field3: ActionId
    Field<long, 0> nameId;         // Field4: string id
    Field<long, 0> descriptionId;  // Field5: string id
    Encoded<int> banners;          // Field6
    Encoded<int> cookies;          // Field7
    Encoded<int> standard;         // Field8
    Field<long, 0> indefinites;    // Field9: ActionId
    Encoded<int> viewhtml;         // Field10
    Encoded<int> postquery;        // Field11
    Encoded<int> processing;       // Field12
    Encoded<long> dynamic;         // Field13
    Encoded<int> content;          // Field14
    Field<char, 2747> blocktext;   // Field15
    Field<char, 699> redirect;     // Field16
    Encoded<int> stealth;          // Field17
    Field<char, 83> guid;          // Field18
    Field<char, 83> baseGuid;      // Field19: of the policy that this was copied from
    Encoded<short, EnumStandbyMode> standbyMode;  // Field20
    Encoded<long> standbyTime;                    // Field21: only its local time of day counts
    Encoded<int> safesearch;                      // Field22

    /// All columns but the row id.
    auto Data() {
        return std::tie(known, unknown, nameId, descriptionId, banners, cookies, standard,
                        indefinites, viewhtml, postquery, processing, dynamic, content, blocktext,
                        redirect, stealth, guid, baseGuid, standbyMode, standbyTime, safesearch);
    }

    auto Columns() { return std::tuple_cat(std::tie(id), Data()); }

    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4,Field5,Field6,Field7,Field8,Field9,Field10,Field11,"
        "Field12,Field13,Field14,Field15,Field16,Field17,Field18,Field19,Field20,Field21,Field22 "
        "FROM USysTable4";
    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field1,Field2,Field3,Field4,Field5,Field6,Field7,Field8,Field9,Field10,Field11,"
        "Field12,Field13,Field14,Field15,Field16,Field17,Field18,Field19,Field20,Field21,Field22 "
        "FROM USysTable4 WHERE Field1=?";

    static Sql SelectAll();
    static Sql SelectGuidPolicy(const std::string& guid);
    static Sql SelectForUser(const std::string& usid);

    /// The id of the policy that was inserted last.
    static long LastId(COLEDBSession& session);

    void InsertData();

    /// Writes the modified fields, and leaves the other columns as they are.
    void UpdateData(long policyId);

    void Delete(long policyId);

    /// Inserts a copy of the base policy's own row, with new texts and not marked as standard.
    void CreatePolicyCopy(const std::string& newGuid, const std::string& baseGuid,
                          COLEDBSession& session);
};

/// The id of a policy.
class CPolicyIDAccessor : public CPlnViewAccessor<CPolicyIDAccessor> {
public:
    Field<long, 0> id;  // USysTable4.Field1

    auto Columns() { return std::tie(id); }

    static Sql SetGUID(const std::string& guid);

    /// The first policy with exactly that GUID; 0 when there is none.
    static long GetIDPolicyFromGUID(const std::string& guid, COLEDBSession& session);
};

/// The GUID of a policy.
class CPolicyGUIDAccessor : public CCryptoViewAccessor<CPolicyGUIDAccessor> {
public:
    Field<char, 83> guid;  // USysTable4.Field18

    auto Columns() { return std::tie(guid); }

    static constexpr SqlText kView = "SELECT Field18 FROM USysTable4 WHERE Field1=?";

    static Sql SelectDefault() {
        return Sql("SELECT Field18 FROM USysTable4 WHERE Field1=(SELECT Field1 FROM USysTable9)");
    }
};

/// The standby setting of each policy in use, once for each of its users.
class CPolicyNearStandbyPCAccessor : public CCryptoViewAccessor<CPolicyNearStandbyPCAccessor> {
public:
    Encoded<short, EnumStandbyMode> mode;  // USysTable4.Field20
    Encoded<long> time;                    // USysTable4.Field21

    auto Columns() { return std::tie(mode, time); }

    static constexpr SqlText kView =
        "SELECT USysTable4.Field20,USysTable4.Field21 FROM USysTable4,USysView1 "
        "WHERE USysTable4.Field1=USysView1.Field1 ORDER BY USysTable4.Field1";
};

/// USysTable9: the default policy, in one row or none.
class CDefaultPolicyAccessor : public CCryptoViewAccessor<CDefaultPolicyAccessor> {
public:
    Field<long, 0> policyId;  // Field1

    auto Columns() { return std::tie(policyId); }

    static constexpr SqlText kView = "SELECT Field1 FROM USysTable9";
    static constexpr SqlText INSERT_COMMAND = "INSERT INTO USysTable9 (Field1) VALUES(?)";
    static constexpr SqlText UPDATE_COMMAND =
        "UPDATE USysTable9 SET Field1=? WHERE IFNULL(Field1,0)=?";

    /// Inserts the row, or replaces the id that it holds.
    static void MakeDefault(long policyId, COLEDBSession& session, DBCryptoProvider& crypto);
};
