-- The filter database. The library never creates it:
--
--     sqlite3 qbpdb.qb < schema.sql
--
-- An "encoded" column holds base64 of the value's little-endian bytes. Such columns are compared
-- as text, so a writer must keep to the width that is given here. The number 1 is stored as
--
--     byte AQ==    short AQA=    int AQAAAA==    long AQAAAAAAAAA=    double AAAAAAAA8D8=
--
-- A flag is an encoded int, 0 for false. Texts are UTF-8; "text (N)" is read up to the last whole
-- character in its first N bytes. A "string id" refers to USysTable32.Field2. NULL reads as 0 or as
-- the empty text.
--
-- Row ids are never used twice (AUTOINCREMENT), because some rules outlive their policy and a new
-- policy must not inherit them. Other programs write into this file too, so there are no further
-- constraints. The indexes only make the library fast: its results are the same without them.
--
-- A file that another program has made needs ordinary rowid tables, not WITHOUT ROWID ones, and
-- AUTOINCREMENT at least on the policies (USysTable4).

-- Stored in the file: a connection may cache this many pages, 8 MB instead of SQLite's 2 MB. That
-- keeps the index of a list of 100,000 entries in memory while the list is replaced.
PRAGMA default_cache_size = 2000;

BEGIN;

-- Settings ---------------------------------------------------------------------------------------

-- The settings, in one row.
CREATE TABLE USysTable1 (
    Field1  INTEGER PRIMARY KEY AUTOINCREMENT,
    Field4  TEXT,     -- encoded byte: debug switch
    Field6  TEXT,     -- encoded long: locality of category names and of new texts
    Field13 TEXT,     -- encoded int: filter status; 1 active, 2 held, 3 waiting
    Field14 TEXT,     -- encoded double: minutes that the status lasts; any other width reads as 0
    Field15 TEXT,     -- encoded long: when those minutes began, in seconds since 1970
    Field19 TEXT,     -- text (698): HTTP proxy for the categorisation service; empty for none
    Field20 TEXT,     -- encoded int: its port
    Field21 TEXT,     -- text (698): a second host, without effect
    Field22 TEXT      -- encoded int: a second number, without effect
);

-- The categorisation server, as a record for other programs.
CREATE TABLE USysTable14 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- text (511): address
    Field3 INTEGER,   -- port
    Field4 INTEGER    -- position in the list
);

-- The filter schedule: the times of the week at which filtering is active.
CREATE TABLE USysTable25 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- encoded long: day; 0 is Sunday
    Field3 TEXT,      -- encoded long: start, in seconds since midnight
    Field4 TEXT       -- encoded long: end
);

-- Names and descriptions, one row for each string id and locality.
CREATE TABLE USysTable32 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- string id
    Field3 TEXT,      -- encoded long: locality; 1 Russian, 2 English
    Field4 TEXT       -- text (1381)
);
CREATE INDEX StringsById ON USysTable32 (Field2);

-- Catalogues -------------------------------------------------------------------------------------

-- Actions: 1 block, 2 block and journal, 3 allow, 4 allow and journal.
CREATE TABLE USysTable5 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- flag: allow
    Field3 TEXT,      -- flag: journal
    Field4 TEXT,      -- text (1381): English name
    Field5 TEXT       -- text (1381): Russian description
);

-- Categories.
CREATE TABLE USysTable7 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- encoded long: category number, as the service and the XML formats use it
    Field3 INTEGER    -- string id: name
);
CREATE INDEX CategoriesByNumber ON USysTable7 (Field2);

-- Terms: the words that belong to a category.
CREATE TABLE USysTable8 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- text (698): the term
    Field3 INTEGER    -- category (USysTable7)
);

-- File types.
CREATE TABLE USysTable19 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- string id: name
    Field3 TEXT       -- encoded int: type code
);

-- File extensions.
CREATE TABLE USysTable20 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- file type (USysTable19)
    Field3 TEXT,      -- text (101): the extension
    Field4 INTEGER    -- string id: description
);

-- Service ports.
CREATE TABLE USysTable22 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- encoded int: port number
    Field3 INTEGER,   -- string id: name
    Field4 INTEGER    -- string id: description
);

-- Policies ---------------------------------------------------------------------------------------

CREATE TABLE USysTable4 (
    Field1  INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2  INTEGER,  -- action (USysTable5) for listed and categorised hosts; only its journal flag counts
    Field3  INTEGER,  -- action for hosts that are cached without a category
    Field4  INTEGER,  -- string id: name
    Field5  INTEGER,  -- string id: description
    Field6  TEXT,     -- flag: banners
    Field7  TEXT,     -- flag: cookies
    Field8  TEXT,     -- flag: standard policy; a copy holds its 0 as an encoded long
    Field9  INTEGER,  -- action for hosts about which nothing is known
    Field10 TEXT,     -- flag: HTML information view
    Field11 TEXT,     -- flag: POST queries
    Field12 TEXT,     -- flag: URL processing
    Field13 TEXT,     -- encoded long: dynamic filtration
    Field14 TEXT,     -- flag: content filtering
    Field15 TEXT,     -- text (2746): the block page's text
    Field16 TEXT,     -- text (698): redirection URL
    Field17 TEXT,     -- flag: stealth mode
    Field18 TEXT,     -- text (82): GUID
    Field19 TEXT,     -- text (82): GUID of the policy that this one was copied from
    Field20 TEXT,     -- encoded short: standby mode; 0 online, 1 standby, 2 shutdown
    Field21 TEXT,     -- encoded long: standby time in seconds since 1970; only its local time of day counts
    Field22 TEXT      -- flag: safe-search redirection
);
CREATE INDEX PoliciesByGuid ON USysTable4 (Field18);

-- The default policy, in one row.
CREATE TABLE USysTable9 (
    Field1 INTEGER    -- policy (USysTable4)
);

-- The rules of a policy --------------------------------------------------------------------------

-- Black and white lists.
CREATE TABLE USysTable17 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- text (2746): a host, a URL without scheme, or a mask that begins or ends with '*'
    Field3 TEXT,      -- encoded long: -1 black, 0 white
    Field4 TEXT,      -- encoded long: value1, kept for the host application
    Field5 TEXT,      -- encoded long: value2, likewise
    Field6 INTEGER    -- policy
);
CREATE INDEX ListsByUrl ON USysTable17 (Field6, Field2 COLLATE NOCASE);
CREATE INDEX ListMasks ON USysTable17 (Field6) WHERE SUBSTR(Field2,1,1)='*' OR SUBSTR(Field2,-1)='*';

-- The categories that a policy allows; it blocks all others.
CREATE TABLE USysTable6 (
    Field1 INTEGER,   -- policy
    Field2 INTEGER    -- category (USysTable7)
);
CREATE INDEX AllowedByPolicy ON USysTable6 (Field1, Field2);
CREATE INDEX AllowedByCategory ON USysTable6 (Field2);

-- The extensions of a policy.
CREATE TABLE USysTable21 (
    Field1 INTEGER,   -- policy
    Field2 INTEGER    -- extension (USysTable20)
);
CREATE INDEX ExtensionsByPolicy ON USysTable21 (Field1);

-- The service ports of a policy.
CREATE TABLE USysTable23 (
    Field1 INTEGER,   -- policy
    Field2 INTEGER    -- service port (USysTable22)
);
CREATE INDEX PortsByPolicy ON USysTable23 (Field1);

-- Work times.
CREATE TABLE USysTable2 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- policy
    Field3 TEXT,      -- encoded long: day; 0 is Monday
    Field4 TEXT,      -- encoded long: start, in seconds since midnight
    Field5 TEXT       -- encoded long: end
);
CREATE INDEX WorkTimesByPolicy ON USysTable2 (Field2);

-- Traffic limits.
CREATE TABLE USysTable28 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- policy
    Field3 TEXT,      -- encoded long: period; 0 day, 1 week, 2 month
    Field4 TEXT,      -- encoded long: bytes received; 0 or less is no limit
    Field5 TEXT       -- encoded long: bytes sent
);
CREATE INDEX TrafficLimitsByPolicy ON USysTable28 (Field2);

-- Time limits, kept for other programs.
CREATE TABLE USysTable30 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- policy
    Field3 TEXT,      -- encoded long: type, 1 to 3
    Field4 TEXT       -- encoded long: value
);
CREATE INDEX TimeLimitsByPolicy ON USysTable30 (Field2);

-- System restrictions.
CREATE TABLE USysTable33 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- policy
    Field3 TEXT,      -- flag: blocktskman
    Field4 TEXT,      -- flag: blockregedt
    Field5 TEXT,      -- flag: blockctrlpan
    Field6 TEXT,      -- flag: blockrunprog
    Field7 TEXT,      -- flag: blocksearch
    Field8 TEXT       -- flag: blocknet
);
CREATE INDEX RestrictionsByPolicy ON USysTable33 (Field2);

-- Process rules.
CREATE TABLE USysTable34 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- policy
    Field3 TEXT,      -- text (2746): process name
    Field4 TEXT       -- encoded short: 0 allowed, 1 all blocked, 2 network blocked
);
CREATE INDEX ProcessesByPolicy ON USysTable34 (Field2);

-- Device rules.
CREATE TABLE USysTable35 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- policy
    Field3 TEXT,      -- text (2746): device
    Field4 TEXT       -- encoded short: 0 allowed, 1 all blocked, 2 only one blocked
);
CREATE INDEX DevicesByPolicy ON USysTable35 (Field2);

-- What the categorisation service has answered ---------------------------------------------------

-- Hosts. A numeric host reads like 10.0.0.1.IN-ADDR.ARPA, here and in the lists. A row speaks for
-- the host's subdomains too, unless it says "no categories".
CREATE TABLE USysTable15 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- text (698): host
    Field3 TEXT,      -- encoded double: time of the answer, in seconds since 1970
    Field4 TEXT       -- encoded long: -1 black, 0 white, -5 trusted, 5 no categories, 6 categorised
);
CREATE INDEX CacheByHost ON USysTable15 (Field2);

-- The categories of a categorised host.
CREATE TABLE USysTable16 (
    Field1 INTEGER,   -- host (USysTable15)
    Field2 INTEGER    -- category (USysTable7)
);
CREATE INDEX CacheLinksByHost ON USysTable16 (Field1, Field2);
CREATE INDEX CacheLinksByCategory ON USysTable16 (Field2);

-- Filled by other programs -----------------------------------------------------------------------

-- Groups. When a policy is removed, the library moves its groups to the default policy.
CREATE TABLE USysTable3 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 INTEGER,   -- policy
    Field3 TEXT       -- text (1381): free for other programs
);

-- Users. One who has several rows is in the group of the first row that leads to a group.
CREATE TABLE USysTable10 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- text (2746): security id
    Field3 INTEGER    -- group (USysTable3)
);
CREATE INDEX UsersBySecurityId ON USysTable10 (Field2);

-- The traffic journal. Its numbers are plain, as integers or as decimal text.
CREATE TABLE USysTable27 (
    Field1 INTEGER PRIMARY KEY AUTOINCREMENT,
    Field2 TEXT,      -- the user's security id
    Field3 INTEGER,   -- time, in seconds since 1970
    Field4 INTEGER,   -- bytes received
    Field5 INTEGER    -- bytes sent
);
CREATE INDEX TrafficByUser ON USysTable27 (Field2, CAST(Field3 AS INTEGER));

-- The settings of a policy for file types.
CREATE TABLE USysTable31 (
    Field1 INTEGER,   -- policy
    Field2 INTEGER,   -- file type (USysTable19)
    Field3 TEXT       -- encoded int: the setting, passed on to the host application
);

-- The policies in use: one row for each security id that has a policy.
CREATE VIEW USysView1 AS
SELECT IFNULL((SELECT IFNULL(g.Field2, 0)
               FROM USysTable10 u JOIN USysTable3 g ON g.Field1 = u.Field3
               WHERE u.Field2 = users.Field2 ORDER BY u.Field1),
              (SELECT Field1 FROM USysTable9)) AS Field1,  -- the group's policy, else the default
       users.Field2 AS Field2                              -- text (2746): the security id
FROM (SELECT DISTINCT Field2 FROM USysTable10) users
WHERE Field1 NOT NULL;

COMMIT;
