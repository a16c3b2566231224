-- What the library does not write by itself, for a database that is provisioned from data/.
BEGIN;

-- Other programs manage the users. "clerk" is in no group, and so has the default policy, "Office".
INSERT INTO USysTable3 (Field2, Field3)
SELECT policy.Field1, name.Field4 FROM USysTable4 policy JOIN USysTable32 name ON name.Field2 = policy.Field4
WHERE name.Field4 IN ('Strict', 'Open');

INSERT INTO USysTable10 (Field2, Field3) VALUES
    ('pupil', (SELECT Field1 FROM USysTable3 WHERE Field3 = 'Strict')),
    ('clerk', NULL),
    ('admin', (SELECT Field1 FROM USysTable3 WHERE Field3 = 'Open'));

-- Earlier answers of the categorisation service.
INSERT INTO USysTable15 (Field2, Field4) VALUES
    ('news.example',    'BgAAAAAAAAA='),  --  6: categorised
    ('games.example',   'BgAAAAAAAAA='),
    ('video.example',   'BgAAAAAAAAA='),
    ('social.example',  'BgAAAAAAAAA='),
    ('malware.example', '//////////8='),  -- -1: black
    ('library.example', 'AAAAAAAAAAA='),  --  0: white
    ('bank.example',    '+/////////8='),  -- -5: trusted
    ('plain.example',   'BQAAAAAAAAA=');  --  5: no categories

WITH answer (host, category) AS (VALUES
    ('news.example', 'News'),
    ('games.example', 'Games'), ('games.example', 'Chat'),
    ('video.example', 'Video and music'),
    ('social.example', 'Social networks'))
INSERT INTO USysTable16 (Field1, Field2)
SELECT cached.Field1, catalogue.Field1 FROM answer
JOIN USysTable15 cached ON cached.Field2 = answer.host
JOIN USysTable32 name ON name.Field4 = answer.category
JOIN USysTable7 catalogue ON catalogue.Field3 = name.Field2;

COMMIT;
