-- The SQL/XML and SQL/JSON functions' arguments one step away from valid.
select xmlquery('/a' passing x) from t;  -- error: unexpected ")", expected RETURNING
select xmlquery(x passing y returning content) from t;  -- error: unexpected "x"
select xmlexists('/a' passing x returning content) from t;  -- error: unexpected "returning"
select xmlserialize(x) from t;  -- error: unexpected "x", expected one of: CONTENT DOCUMENT
select xmlserialize(content x indent size 2) from t;  -- error: unexpected "2", expected '='
select xmlparse(x wellformed) from t;  -- error: unexpected "x", expected one of: CONTENT DOCUMENT
select json_value(j, '$.a' type strict returning number) from t;  -- error: unexpected "returning", expected ')'
select xmlroot(x, '1.0') from t;  -- error: unexpected "'1.0'", expected VERSION
select xmlroot(x, version '1.0', standalone maybe) from t;  -- error: unexpected "maybe", expected one of: NO YES
select xmlpi('x') from t;  -- error: unexpected "'x'", expected one of: NAME EVALNAME
select * from t, xmltable(xmlnamespaces(default), '/a' passing t.x) x;  -- error: unexpected ")"
select json_transform(j, '$.a' = 1) from t;  -- error: unexpected "'$.a'"
select json_transform(j, set '$.a') from t;  -- error: unexpected ")", expected '='
select json_transform(j, set '$.a' = 1, '$.b') from t;  -- error: unexpected "'$.b'"
select json_transform(j, remove '$.a', '$.b', set '$.c' = 1, '$.d') from t;  -- error: unexpected "'$.d'"
select json_transform(j, sort '$.a' desc, '$.b') from t;  -- error: unexpected "'$.b'"
select json_transform(j, set '$.a' = 1 ignore on absent) from t;  -- error: unexpected "absent"
select json_transform(j, sort '$.a' remove on missing) from t;  -- error: unexpected "on", expected NULLS
select json_transform(j, case when '$.a' then set '$.b' = 1 end) from t;  -- error: unexpected "set"
select json_objectagg(key k) from t;  -- error: unexpected ")", expected one of: '.' VALUE
select t.j.a[] from t;  -- error: unexpected "]"
select nth_value(a, 2) from last from t;  -- error:34: unexpected "from", expected one of: OVER IGNORE RESPECT
