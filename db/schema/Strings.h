#pragma once

#include <string>

#include "db/RecordSet.h"

inline constexpr long kLocalityRussian = 1;
inline constexpr long kLocalityEnglish = 2;

/// The name or description of a policy that has not been given one.
inline constexpr char kIndefiniteText[] = "[indefinite]";

/// USysTable32: names and descriptions, one row for each string id and locality.
class CStringsAccessor : public CCryptoViewAccessor<CStringsAccessor> {
public:
    Field<long, 0> id;        // Field1
    Field<long, 0> stringId;  // Field2: shared by the translations of one text
    Encoded<long> locality;   // Field3
    Field<char, 1382> text;   // Field4

    auto Columns() { return std::tie(id, stringId, locality, text); }

    /// One string id, in the locality of the settings row.
    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable32 WHERE Field2=? "
        "AND Field3=(SELECT Field6 FROM USysTable1 ORDER BY Field1) ORDER BY Field1 LIMIT 1";

    /// One string id, in every locality.
    static constexpr SqlText SELECT_COMMAND =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable32 WHERE Field2=? ORDER BY Field1";

    /// Reads the first text of each id, whatever its locality; empty where the id has none.
    static void ReadStringForPolicy(std::string& name, std::string& description, long nameId,
                                    long descriptionId, COLEDBSession&, DBCryptoProvider&);

    /// The same for the policy with that GUID, except that a text which is not found is left alone.
    static void ReadStringForPolicy(std::string& name, std::string& description,
                                    const std::string& guid, COLEDBSession&, DBCryptoProvider&);

    /// Each adds a text under a new string id and returns the id. Without a locality it is that of
    /// the settings row, or Russian while there is no such row.
    static long InsertString(const std::string& text, COLEDBSession&, DBCryptoProvider&);
    static long InsertString(long locality, const std::string& text, COLEDBSession&,
                             DBCryptoProvider&);
    static long InsertString(long locality, const wchar_t* text, COLEDBSession&, DBCryptoProvider&);

    /// Sets the text of a string id in one locality, adding the row if it is missing.
    static void UpdateString(long stringId, long locality, const std::string& text, COLEDBSession&,
                             DBCryptoProvider&);

    /// Writes the modified fields of `table` to the rows of one string id and encoded locality.
    static void UpdateData(common::SmartPtr<OLEDBCryptoRecordTable<CStringsAccessor>>& table,
                           long stringId, const std::string& localityText);

    /// The string id of the newest row; 0 for an empty table.
    static long SelectLastIdString(COLEDBSession&);

private:
    static long InsertUnderNewId(const Sql& locality, const std::string& text, COLEDBSession&,
                                 DBCryptoProvider&);
};
