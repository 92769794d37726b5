-- Object tables' identifiers, XMLType storage, extents allocated with options, index cleanup;
-- the new words stay names.
CREATE TABLE t OF person_t OBJECT IDENTIFIER IS PRIMARY KEY;
CREATE TABLE x1 (id NUMBER, x XMLTYPE) XMLTYPE x STORE AS CLOB;
CREATE TABLE x2 (x XMLTYPE) XMLTYPE COLUMN x STORE AS SECUREFILE BINARY XML seg (CACHE)
  XMLSCHEMA 'http://x/po.xsd' ELEMENT 'PurchaseOrder';
CREATE TABLE x3 (x SYS.XMLTYPE) XMLTYPE x STORE AS OBJECT RELATIONAL ELEMENT 'http://x/po.xsd#PO';
ALTER TABLE t ALLOCATE EXTENT (SIZE 1M DATAFILE '/u01/a.dbf' INSTANCE 2);
ALTER INDEX i COALESCE CLEANUP ONLY;
select xmltype('<a/>') xmltype, cleanup, binary, xmlschema from t;
