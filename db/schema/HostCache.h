// What the categorisation service has said about hosts. Nothing keeps two rows from naming the same
// host, so every statement here addresses the host's text and treats them all.
#pragma once

#include <quellbrin/Types.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "db/RecordSet.h"

/// USysTable15: one row for each host, and in USysTable16 its links to catalogue categories.
class CCacheUrlAccessor : public CCryptoViewAccessor<CCacheUrlAccessor> {
public:
    Field<long, 0> id;                    // Field1
    Field<char, 699> host;                // Field2
    Encoded<double> answeredAt;           // Field3: seconds since the epoch; never read
    Encoded<long, Domain::TypeURL> type;  // Field4

    auto Columns() { return std::tie(id, host, answeredAt, type); }

    static constexpr SqlText kView = "SELECT Field1,Field2,Field3,Field4 FROM USysTable15";

    // The statements below are about the host that the `host` field holds.

    Sql SelectHost() const {
        return Sql(kView) + Sql(" WHERE Field2='?URL' ORDER BY Field1").With("?URL", host);
    }

    void InsertData() {
        Execute(Sql("INSERT INTO USysTable15 (Field2,Field3,Field4) VALUES('{}','{}','{}')", host,
                    answeredAt, type));
    }

    /// Writes the modified ones of answeredAt and type.
    void UpdateData() {
        Execute(Sql("UPDATE USysTable15 SET ") + ModifiedFields(3, answeredAt, type) +
                Sql(" WHERE Field2='?URL'").With("?URL", host));
    }

    void DeleteLinks() {
        Execute(Sql("DELETE FROM USysTable16 "
                    "WHERE Field1 IN (SELECT Field1 FROM USysTable15 WHERE Field2='?URL')")
                    .With("?URL", host));
    }

    /// Links each catalogue category whose encoded number is given.
    void InsertLinks(const std::set<std::string>& encodedNumbers) {
        // The service may name more numbers than one statement can have parameters.
        constexpr std::size_t kBatchSize = 900;
        for (auto next = encodedNumbers.begin(); next != encodedNumbers.end();) {
            const auto first = next;
            std::ranges::advance(next, kBatchSize, encodedNumbers.end());
            Execute(Sql("INSERT INTO USysTable16 (Field1,Field2) "
                        "SELECT h.Field1,c.Field1 FROM USysTable15 h,USysTable7 c "
                        "WHERE h.Field2='?URL' AND c.Field2 IN (?CUID) ORDER BY h.Field1,c.Field1")
                        .With("?URL", host)
                        .With("?CUID", std::vector(first, next)));
        }
    }

    /// Forgets the categorised hosts that have no category left, so that they are asked for anew.
    void PurgeUnlinked() {
        Execute(Sql("DELETE FROM USysTable15 WHERE Field4='?TYPEURL' "
                    "AND Field1 NOT IN (SELECT Field1 FROM USysTable16 WHERE Field1 NOT NULL)")
                    .With("?TYPEURL", crypto_->Encode<long>(TypeUrlCategorized)));
    }
};

/// The distinct category numbers of some hosts, in the order of the catalogue.
class CCacheCategortCuidAccessor : public CCryptoViewAccessor<CCacheCategortCuidAccessor> {
public:
    Encoded<long, int> number;  // USysTable7.Field2

    auto Columns() { return std::tie(number); }

    static constexpr SqlText kView =
        "SELECT DISTINCT Field2 FROM USysTable7 WHERE Field1 IN ("
        "SELECT l.Field2 FROM USysTable15 h JOIN USysTable16 l ON l.Field1=h.Field1 "
        "WHERE h.Field2 IN (?URL)) ORDER BY Field1";

    static Sql SelectForHosts(const std::vector<std::string>& hosts) {
        return Sql(kView).With("?URL", hosts);
    }
};
