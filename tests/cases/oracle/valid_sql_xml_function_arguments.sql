-- The SQL/XML functions' own argument syntax: an XQuery literal with what it is passed, the kind
-- of a serialized value and its options, namespaces with a default, a processing instruction.
select xmlquery('/a' passing x returning content) from t;
select xmlquery('for $i in /a return $i' passing by value x, y as "y" returning content null on empty) from t;
select xmlquery('/a/b' passing x returning content).getstringval() from dual;
select 1 from t where xmlexists('/a[b=$v]' passing x, 'c' as "v");
select xmlcast(xmlquery('/a/text()' passing x returning content) as varchar2(10)) from t;
select xmlserialize(content x) from t;
select xmlserialize(document x as clob encoding 'UTF-8' version '1.0' indent size = 2 hide defaults) from t;
select xmlserialize(content x as varchar2(100) no indent show defaults), xmlserialize(content x indent) from t;
select *
  from t,
       xmltable(xmlnamespaces(default 'urn:x', 'urn:y' as "y"), '/a' passing t.x columns n number path 'n') x;
select xmlpi(name "x", 'y'), xmlpi(name target), xmlpi(evalname 'a' || 'b', 'v') from dual;
select xmlroot(x, version '1.0'), xmlroot(x, version no value, standalone yes), xmlroot(x, version '1.1', standalone no value) from t;
select xmlcolattval(a as "A", b) from t;
select xmlparse(content '<a/>' wellformed), xmlparse(document x) from t;
-- The functions' names stay names where no call follows.
select xmlquery, xmlcast, xmlserialize from t xmlexists;
declare
  xmlquery number;
  v varchar2(100);
begin
  xmlquery := 1;
  v := xmlquery('/a' passing x returning content).getstringval();
  select xmlserialize(content x as clob indent) into v from t where xmlexists('/a' passing t.x);
end;
/
