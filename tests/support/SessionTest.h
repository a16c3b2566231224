#pragma once

#include "db/RecordSet.h"
#include "support/DatabaseTest.h"

/// A DatabaseTest with a session of the library on the same file.
class SessionTest : public DatabaseTest {
protected:
    template <class Accessor>
    OLEDBCryptoRecordTable<Accessor> Table() {
        return {session, crypto};
    }

    ZEB::OLEDB::OLEDBMultiRecords connection{"qbpdb.qb"};
    COLEDBSession session{connection};
    DBCryptoProvider crypto;
};
