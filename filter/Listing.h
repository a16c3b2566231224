// The two shapes that the list methods of the filter have.
#pragma once

#include <memory>

#include "db/Frame.h"
#include "db/schema/LastIdentity.h"

/// Sets `*count` to the number of rows that `select` yields.
inline long CountListed(const std::shared_ptr<SQLite::Database>& connection,
                        const FailureTexts& texts, const Sql& select, int* count) {
    return WithSession(connection, texts, [&](COLEDBSession& session, DBCryptoProvider&) {
        *count = CLastIdentityAccessor::CountOf(session, select);
        return S_OK;
    });
}

/// Fills the caller's array or vector from the rows of `select`, as CopyRows does.
template <class Accessor, class Out, class Convert>
long List(const std::shared_ptr<SQLite::Database>& connection, const FailureTexts& texts,
          const Sql& select, int* count, Out& out, Convert convert) {
    return WithSession(connection, texts, [&](COLEDBSession& session, DBCryptoProvider& crypto) {
        CopyRows(OLEDBCryptoRecordSet<Accessor>(session, crypto, select), count, out, convert);
        return S_OK;
    });
}
