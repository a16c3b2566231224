#pragma once

#include <quellbrin/Types.h>

#include "db/RecordSet.h"

/// The columns of USysTable1, the one settings row.
struct SettingsFields {
    Encoded<unsigned char> debugLog;    // Field4
    Encoded<long> locality;             // Field6: of category names, and of new texts
    Encoded<int, StatusFilter> status;  // Field13
    Encoded<double> minutes;            // Field14: how long the status lasts, from the stamp on
    Encoded<long> stamp;                // Field15: seconds since the epoch
    Field<char, 699> proxyHost;         // Field19
    Encoded<int> proxyPort;             // Field20
    Field<char, 699> secondHost;        // Field21: handed to the cloud client, which only keeps it
    Encoded<int> secondNumber;          // Field22: likewise

    auto Columns() {
        return std::tie(debugLog, locality, status, minutes, stamp, proxyHost, proxyPort,
                        secondHost, secondNumber);
    }
};

/// USysTable1 as its readers see it.
class CManagerCFG_Data_Accessor : public CCryptoViewAccessor<CManagerCFG_Data_Accessor>,
                                  public SettingsFields {
public:
    static constexpr SqlText kView =
        "SELECT Field4,Field6,Field13,Field14,Field15,Field19,Field20,Field21,Field22 "
        "FROM USysTable1 ORDER BY Field1";

    /// The minutes, or 0 unless the column holds all eight bytes of a double.
    double MinutesOrZero() const {
        return base64::base64_decode(minutes.value).size() == sizeof(double) ? minutes.Get() : 0;
    }

    /// Writes the modified ones of status, minutes and stamp.
    void UpdateStatusData() {
        Execute(Sql("UPDATE USysTable1 SET ") + ModifiedFields(13, status, minutes, stamp));
    }
};

/// USysTable1 with its row id, as provisioning writes it.
class CManagerCFGAccessor : public CCryptoViewAccessor<CManagerCFGAccessor>, public SettingsFields {
public:
    Field<long, 0> id;  // Field1

    auto Columns() { return std::tuple_cat(std::tie(id), SettingsFields::Columns()); }

    static constexpr SqlText kView =
        "SELECT Field1,Field4,Field6,Field13,Field14,Field15,Field19,Field20,Field21,Field22 "
        "FROM USysTable1 ORDER BY Field1";

    void InsertData() {
        Execute(
            Sql("INSERT INTO USysTable1 "
                "(Field4,Field6,Field13,Field14,Field15,Field19,Field20,Field21,Field22) "
                "VALUES('{}','{}','{}','{}','{}','{}','{}','{}','{}')",
                debugLog, locality, status, minutes, stamp, proxyHost, proxyPort, secondHost,
                secondNumber));
    }
};

/// USysTable14: the categorisation server, as a record for other programs.
class CServerCrsAccessor : public CPlnViewAccessor<CServerCrsAccessor> {
public:
    Field<long, 0> id;         // Field1
    Field<char, 512> address;  // Field2
    Field<long, 0> port;       // Field3
    Field<int, 0> position;    // Field4: in the list

    auto Columns() { return std::tie(id, address, port, position); }

    static constexpr SqlText kView =
        "SELECT Field1,Field2,Field3,Field4 FROM USysTable14 ORDER BY Field4,Field1";

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable14 (Field2,Field3,Field4) VALUES('{}',{},{})", address,
                    port, position));
    }
};
