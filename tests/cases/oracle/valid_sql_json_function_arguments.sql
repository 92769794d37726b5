-- The SQL/JSON functions' own argument syntax: KEY with a column, JSON_TRANSFORM's operations,
-- dot notation past an array step, and the analytic and conversion functions with words of their own.
select json_objectagg(key k value v) from t;
select json_objectagg(key t.k value t.v format json null on null returning clob) from t;
select json_object(key d.name value d.id, key "Q" value 1) from d;
-- A column named KEY before VALUE.
select json_objectagg(key value v) from t;
select json_transform(j, set '$.a' = 1, remove '$.b') from t;
select json_transform(j, remove '$.a', '$.b', keep '$.c' ignore on missing, set '$.d' = '{}' format json replace on existing error on null, rename '$.e' = 'f') from t;
select json_transform(j, insert '$.a[3]' = 42, append '$.b' = path '$.c[*]' ignore on empty, set '$.c' = upper(x) ignore on missing) from t;
select json_transform(j, sort '$.a' desc unique, sort '$.b' order by '$.x' desc, '$.y' ignore on missing, sort '$.c' reverse, sort '$.d' remove nulls order by '@' returning clob) from t;
select json_transform(j, nested path '$.items[*]' (set '@.p' = path '@.p * 2'), nested '$.x' (), case when '$.a?(@ > 1)' then (remove '$.b') else () end) from t;
select json_transform(j, add_set '$.a' = 4, remove_set '$.a' = 5, union '$.a' = path '$.b[*]', minus '$.a' = 1, intersect '$.a' = 2, merge '$.o' = '{}' format json, copy '$.a' = path '$.b', prepend '$.a' = 0 passing 1 as "x") from t;
update t set j = json_transform(j, set '$.updated' = sysdate) where t.j.id = 1;
select t.j.a[0], t.j.a[*], t.j.a[1 to 3, 5].b, t.j.a[0].price.number(), t.j.a[0].b[1] from t;
select json_serialize(j returning varchar2 pretty), json_value(j, '$.a' returning varchar2) from t;
select * from t, json_table(t.j, '$' columns (e exists path '$.a', f exists, n number path '$.n', s varchar2 path '$.s')) jt;
select nth_value(a, 2) from last over (order by b), nth_value(a, 2) from first ignore nulls over (order by b) x, nth_value(a, 1) over () from t;
select validate_conversion(a as number), validate_conversion(d as date, 'YYYY-MM-DD', 'NLS_DATE_LANGUAGE=American') from t;
select json_transform, nth_value, validate_conversion from t;
select json_value(j, '$.a?(@ == $v)' passing 1 as "v" returning varchar2(10) truncate error on error type lax),
       json_query(j, '$.a' passing :b as "x" returning clob with wrapper type strict)
  from t;
