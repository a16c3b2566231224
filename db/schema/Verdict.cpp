#include "db/schema/Verdict.h"

#include "db/schema/Users.h"

namespace {

// Policy is the group's, else the default one. While there is no default policy it is not Usable:
// then only what the service has marked black, white or trusted is decided.
//
// TType is the one row that speaks for the host: anything black, then a list entry, then a cache
// row, and last a stand-in for "not found". Among equals the longest host wins, then the oldest
// row. A cache row without categories says nothing about subdomains: if it did, one check of "org"
// would keep every host below that from being looked up.
//
// A code is its tens, plus 1 to block or 3 to allow, plus 1 if the action does not journal.
//
// This is compiled anew for every check, which is most of what a check costs. Keep it short.
constexpr std::string_view kVerdictTemplate = R"(
WITH Policy(Source, Id, Usable) AS (
  SELECT 0, *, EXISTS (SELECT 1 FROM USysTable9) FROM ({})
  UNION ALL SELECT 1, Field1, 1 FROM USysTable9
  ORDER BY 1 LIMIT 1),
TType(CacheId, Type, Rank, Length, RowNumber) AS (
  SELECT Field1, Field4, IIF(Field4='?ALLOWNO', -1, 1), LENGTH(Field2), Field1
    FROM USysTable15 WHERE Field2 IN (?URL) AND (Field4 IS NOT '?URLNOTFOUND' OR Field2=?HOST)
  UNION ALL SELECT 0, Field3, IIF(Field3='?ALLOWNO', -1, 0), LENGTH(Field2), Field1
    FROM USysTable17 WHERE Field6=(SELECT Id FROM Policy WHERE Usable)
     AND Field2 COLLATE NOCASE IN (?URL)
  UNION ALL SELECT -1, '?URLNOTFOUND', 2, 0, 0
  ORDER BY 3, 4 DESC, 5 LIMIT 1)
SELECT CASE
    WHEN t.Type='?ALLOWNO' THEN 1 + (known.Field3 IS NOT '?TRUE')
    WHEN t.Type='?ALLOWYES' THEN 3 + (known.Field3 IS NOT '?TRUE')
    WHEN t.Type='?CONFIDENCE' THEN (known.Field3 IS NOT '?TRUE') + IIF(EXISTS (
      SELECT 1 FROM USysTable16 l JOIN USysTable7 c ON c.Field1=l.Field2
       WHERE l.Field1=t.CacheId AND NOT EXISTS (
         SELECT 1 FROM USysTable6 WHERE Field1=Policy.Id AND Field2=l.Field2)), 1, 3)
    WHEN Policy.Usable THEN IFNULL(
      -- By the categories of the host and its parent domains; NULL if there are none.
      (known.Field1 NOT NULL) * ((known.Field3 IS NOT '?TRUE') + (
        SELECT MIN(IIF(EXISTS (
                 SELECT 1 FROM USysTable6 WHERE Field1=Policy.Id AND Field2=l.Field2), 3, 1))
          FROM USysTable15 h JOIN USysTable16 l ON l.Field1=h.Field1 WHERE h.Field2 IN (?URL))),
      -- By the action for indefinite or for unknown hosts.
      (other.Field1 NOT NULL) * (IIF(t.CacheId=-1, 20, 10) + IIF(other.Field2='?TRUE', 3, 1) +
                                 (other.Field3 IS NOT '?TRUE')))
  END, t.Type, Policy.Source, Policy.Id
FROM TType t, Policy
  LEFT JOIN USysTable4 p ON p.Field1=Policy.Id
  LEFT JOIN USysTable5 known ON known.Field1=p.Field2
  LEFT JOIN USysTable5 other ON other.Field1=IIF(t.CacheId=-1, p.Field9, p.Field3))";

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

Sql CCheckAllowForKnownUrlAccessor::SelectVerdict(const std::string& usid, const std::string& host,
                                                  const std::vector<std::string>& candidates) {
    return Sql::FromConstants(s_resultSelectWithTrueForCache)
        .With("?USID", usid)
        .With("?HOST", host)
        .With("?URL", candidates);
}
