// The frame around every public method of the filter and the manager.
#pragma once

#include <quellbrin/Types.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "base/Log.h"
#include "db/Encoding.h"
#include "db/Session.h"

/// How a method's log record begins, for each kind of failure that the frame catches.
struct FailureTexts {
    constexpr FailureTexts(const char* forAll = "") : FailureTexts(forAll, forAll, forAll) {}
    constexpr FailureTexts(const char* database, const char* encoding, const char* other = "")
        : database(database), encoding(encoding), other(other) {}

    std::string_view database;
    std::string_view encoding;
    std::string_view other;
};

/// Opens the filter database, which lies in the process's working directory.
inline std::shared_ptr<SQLite::Database> OpenDatabase() {
    return std::make_shared<ZEB::OLEDB::OLEDBMultiRecords>("qbpdb.qb");
}

/// Runs `body` and turns the library's own exceptions into result codes. All others pass, such as
/// the SQLite::Exception of a missing or locked file.
template <class Body>
long Guarded(const FailureTexts& texts, Body body) {
    using LogEvents::Level;
    try {
        return body();
    } catch (const ZEB::OLEDB::ExceptionDB& error) {
        g_logStream.Write(Level::Error, texts.database, error.GetStringErrorCode());
        return error.getErrorCode();
    } catch (const ZEB::ExceptionCrypto& error) {
        g_logStream.Write(Level::Error, texts.encoding, error.Message());
        return E_FAIL;
    } catch (const _com_error&) {
        g_logStream.Write(Level::Error, texts.other);
        return E_FAIL;
    }
}

/// Runs `body(session, crypto)`, guarded, in a new session; E_FAIL without a connection. Whatever
/// the body leaves uncommitted is rolled back.
template <class Body>
long WithSession(const std::shared_ptr<SQLite::Database>& connection, const FailureTexts& texts,
                 Body body) {
    if (!connection) return E_FAIL;
    return Guarded(texts, [&] {
        COLEDBSession session(*connection);
        DBCryptoProvider crypto;
        return body(session, crypto);
    });
}

/// The same on a connection of its own.
template <class Body>
long WithSession(const FailureTexts& texts, Body body) {
    return WithSession(OpenDatabase(), texts, body);
}

/// WithSession in one transaction, which is committed if the body succeeds and rolled back if not.
template <class Body>
long WithTransaction(const FailureTexts& texts, Body body) {
    return WithSession(texts, [&](COLEDBSession& session, DBCryptoProvider& crypto) {
        session.StartTransaction();
        const long result = body(session, crypto);
        if (!Failed(result)) session.Commit();
        return result;
    });
}

/// Fills a caller's array: `out[i] = convert(row)` for at most `*count` rows, after which `*count`
/// is the number written.
template <class Rows, class Element, class Convert>
void CopyRows(Rows&& rows, int* count, Element* out, Convert convert) {
    int written = 0;
    if (*count > 0) {
        for (const auto& row : rows) {
            out[written++] = convert(row);
            if (written == *count) break;
        }
    }
    *count = written;
}

/// The same for a vector that the caller has sized, and that keeps its size.
template <class Rows, class Element, class Convert>
void CopyRows(Rows&& rows, int* count, std::vector<Element>& out, Convert convert) {
    int capacity = static_cast<int>(std::min<long>(*count, std::ssize(out)));
    CopyRows(rows, &capacity, out.data(), convert);
    *count = capacity;
}
