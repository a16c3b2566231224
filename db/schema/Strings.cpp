/*
 * Reads and writes the texts of USysTable32, where rows that share a string id are translations of
 * one text. Reads take the first matching row whatever its locality, while updates address an id
 * and its encoded locality and add the row if there is none. New texts all pass through
 * InsertUnderNewId, which lets the database number them and then reads the id back over the same
 * session.
 */
#include "db/schema/Strings.h"

#include "base/String.h"
#include "db/schema/LastIdentity.h"

using StringsTable = OLEDBCryptoRecordTable<CStringsAccessor>;

void CStringsAccessor::ReadStringForPolicy(std::string& name, std::string& description, long nameId,
                                           long descriptionId, COLEDBSession& session,
                                           DBCryptoProvider& crypto) {
    StringsTable strings(session, crypto);
    // A missing id overwrites the caller's string with an empty one. The name is taken before the
    // second Select reuses the table object.
    name = strings.Select(nameId) ? strings.text.Get() : "";
    description = strings.Select(descriptionId) ? strings.text.Get() : "";
}

void CStringsAccessor::ReadStringForPolicy(std::string& name, std::string& description,
                                           const std::string& guid, COLEDBSession& session,
                                           DBCryptoProvider& crypto) {
    // Field4 and Field5 of USysTable4 hold string ids. If no policy has the GUID, the subquery
    // yields NULL, which equals no Field2, so the text stays untouched. If several have it, the
    // one with the lowest Field1 counts.
    const auto read = [&](SqlText policyColumn, std::string& text) {
        OLEDBCryptoRecordSet<CStringsAccessor> strings(
            session, crypto,
            Sql("SELECT Field1,Field2,Field3,Field4 FROM USysTable32 WHERE Field2=(SELECT ") +
                policyColumn +
                Sql(" FROM USysTable4 WHERE Field18='?GUID' ORDER BY Field1) ORDER BY Field1")
                    .With("?GUID", guid));
        if (strings.MoveFirst()) text = strings.text.Get();
    };
    read("Field4", name);
    read("Field5", description);
}

long CStringsAccessor::InsertString(const std::string& text, COLEDBSession& session,
                                    DBCryptoProvider& crypto) {
    // An SQL expression that is evaluated inside the INSERT. Field6 is stored encoded and copied
    // as it is, so the fallback has to be encoded too.
    const Sql current("IFNULL((SELECT Field6 FROM USysTable1 ORDER BY Field1),'{}')",
                      crypto.Encode<long>(kLocalityRussian));
    return InsertUnderNewId(current, text, session, crypto);
}

long CStringsAccessor::InsertString(long locality, const std::string& text, COLEDBSession& session,
                                    DBCryptoProvider& crypto) {
    return InsertUnderNewId(Sql("'{}'", crypto.Encode<long>(locality)), text, session, crypto);
}

long CStringsAccessor::InsertString(long locality, const wchar_t* text, COLEDBSession& session,
                                    DBCryptoProvider& crypto) {
    return InsertString(locality, ZEB::ConvertToStringA(text), session, crypto);
}

long CStringsAccessor::InsertUnderNewId(const Sql& locality, const std::string& text,
                                        COLEDBSession& session, DBCryptoProvider& crypto) {
    // The highest id 7 gives 8. In an empty table MAX is NULL, which IFNULL turns into 0, so the
    // first id is 1. The locality brings its own quotes, because it may be a subquery.
    StringsTable(session, crypto)
        .Execute(Sql("INSERT INTO USysTable32 (Field2,Field3,Field4) "
                     "VALUES(1+IFNULL((SELECT MAX(Field2) FROM USysTable32),0),") +
                 locality + Sql(",'{}')", text));
    // Must directly follow the insert, as it returns the id of whichever row is newest.
    return SelectLastIdString(session);
}

void CStringsAccessor::UpdateString(long stringId, long locality, const std::string& text,
                                    COLEDBSession& session, DBCryptoProvider& crypto) {
    const std::string localityText = crypto.Encode<long>(locality);
    common::SmartPtr<StringsTable> table = std::make_unique<StringsTable>(session, crypto);
    // Fills the field that both branches below write. UpdateData sends modified fields only, so
    // this has to come first.
    EncryptString(text, &table->text);

    const Sql rows("USysTable32 WHERE Field2=? AND Field3='?'", stringId, localityText);
    if (CLastIdentityAccessor::Count(session, rows) > 0) {
        UpdateData(table, stringId, localityText);
    } else {
        // Keeps the caller's id instead of taking a new one, so that the row joins the existing
        // translations.
        table->Execute(Sql("INSERT INTO USysTable32 (Field2,Field3,Field4) VALUES({},'{}','{}')",
                           stringId, localityText, table->text));
    }
}

void CStringsAccessor::UpdateData(common::SmartPtr<StringsTable>& table, long stringId,
                                  const std::string& localityText) {
    table->Execute(Sql("UPDATE USysTable32 SET ") +
                   ModifiedFields(2, table->stringId, table->locality, table->text) +
                   Sql(" WHERE Field2=?IDSTRING AND Field3='?LOCALITY'")
                       .With("?IDSTRING", stringId)
                       .With("?LOCALITY", localityText));
}

long CStringsAccessor::SelectLastIdString(COLEDBSession& session) {
    // Newest means the highest Field1, not the highest string id: after a translation is added to
    // id 3 while id 5 exists, this returns 3.
    return CLastIdentityAccessor::Query(
        session, Sql("SELECT Field2 FROM USysTable32 ORDER BY Field1 DESC LIMIT 1"));
}
