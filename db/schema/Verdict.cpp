#include "db/schema/Verdict.h"

#include "db/schema/Users.h"

namespace {

// Policy  is the group's, else the default one.
// TType   is the one row that speaks for the host: anything black, then a list entry, then a cache
//         row, and last a stand-in for "not found". Among equals the longest host wins, then the
//         oldest row.
// Linked  are the categories of the host and its parent domains, and whether the policy denies
// each.
//
// Without a default policy (Usable is false) neither lists, categories nor actions count: only what
// the service has marked black, white or trusted is decided.
//
// This is compiled anew for every check, which is most of what a check costs. Keep it short.
constexpr std::string_view kVerdictTemplate = R"(
WITH Policy(Source, Id, Usable) AS (
  SELECT 0, *, EXISTS (SELECT 1 FROM USysTable9) FROM ({})
  UNION ALL SELECT 1, Field1, 1 FROM USysTable9
  ORDER BY 1 LIMIT 1),
TType(CacheId, Type, Rank, Length, RowNumber) AS (
  SELECT Field1, Field4, IIF(Field4='?ALLOWNO', -1, 1), LENGTH(Field2), Field1
    FROM USysTable15 WHERE Field2 IN (?URL)
  UNION ALL SELECT 0, Field3, IIF(Field3='?ALLOWNO', -1, 0), LENGTH(Field2), Field1
    FROM USysTable17 WHERE Field6=(SELECT Id FROM Policy WHERE Usable) AND Field2 IN (?URL)
  UNION ALL SELECT -1, '?URLNOTFOUND', 2, 0, 0
  ORDER BY 3, 4 DESC, 5 LIMIT 1),
Linked(CacheId, CategoryId, Denied) AS (
  SELECT l.Field1, l.Field2,
         NOT EXISTS (SELECT 1 FROM USysTable6 WHERE Field1=(SELECT Id FROM Policy) AND Field2=l.Field2)
    FROM USysTable15 h JOIN USysTable16 l ON l.Field1=h.Field1 WHERE h.Field2 IN (?URL))
SELECT CASE
    WHEN Type='?ALLOWNO' THEN 1 + (known.Field3 IS NOT '?TRUE')
    WHEN Type='?ALLOWYES' THEN 3 + (known.Field3 IS NOT '?TRUE')
    WHEN Type='?CONFIDENCE' THEN 3 + (known.Field3 IS NOT '?TRUE') - 2 * EXISTS (
      SELECT 1 FROM Linked l JOIN USysTable7 ON Field1=CategoryId WHERE l.CacheId=t.CacheId AND Denied)
    WHEN NOT Usable THEN NULL
    WHEN EXISTS (SELECT 1 FROM Linked) THEN IIF(known.Field1 IS NULL, NULL,
      3 + (known.Field3 IS NOT '?TRUE') - 2 * (SELECT MAX(Denied) FROM Linked))
    WHEN other.Field1 NOT NULL THEN
      IIF(CacheId=-1, 20, 10) + IIF(other.Field2='?TRUE', 3, 1) + (other.Field3 IS NOT '?TRUE')
  END, Type, Source, Id
FROM TType t, Policy
  LEFT JOIN USysTable4 p ON p.Field1=Id
  LEFT JOIN USysTable5 known ON known.Field1=p.Field2
  LEFT JOIN USysTable5 other ON other.Field1=IIF(CacheId=-1, p.Field9, p.Field3))";

}  // namespace

ATL::CStringW CCheckAllowForKnownUrlAccessor::s_resultSelectWithTrueForCache;

void CCheckAllowForKnownUrlAccessor::FillStatement(DBCryptoProvider& crypto) {
    if (!s_resultSelectWithTrueForCache.empty()) return;
    ATL::CStringW text;
    text.Format(kVerdictTemplate, kGroupPolicyOfUser.View());
    text.Replace("?TRUE", crypto.Encode<int>(1));
    text.Replace("?ALLOWYES", crypto.Encode<long>(TypeUrlAllowYes));
    text.Replace("?ALLOWNO", crypto.Encode<long>(TypeUrlAllowNo));
    text.Replace("?CONFIDENCE", crypto.Encode<long>(TypeUrlConfidence));
    text.Replace("?URLNOTFOUND", crypto.Encode<long>(TypeUrlNotFound));
    s_resultSelectWithTrueForCache = std::move(text);
}

Sql CCheckAllowForKnownUrlAccessor::SelectVerdict(const std::string& usid,
                                                  const std::vector<std::string>& hosts) {
    return Sql::FromConstants(s_resultSelectWithTrueForCache)
        .With("?USID", usid)
        .With("?URL", hosts);
}
