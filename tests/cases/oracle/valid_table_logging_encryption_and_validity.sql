-- A table's supplemental logging, flashback archive, encrypted columns and valid-time periods;
-- the new words stay names.
ALTER TABLE t ADD SUPPLEMENTAL LOG GROUP g (a NO LOG, b) ALWAYS;
ALTER TABLE t ADD SUPPLEMENTAL LOG DATA (ALL) COLUMNS;
ALTER TABLE t DROP SUPPLEMENTAL LOG GROUP g;
ALTER TABLE t DROP SUPPLEMENTAL LOG DATA (PRIMARY KEY, UNIQUE) COLUMNS;
ALTER TABLE t FLASHBACK ARCHIVE fa1;
ALTER TABLE t NO FLASHBACK ARCHIVE;
CREATE MATERIALIZED VIEW LOG ON t WITH ROWID, SEQUENCE (a, b) INCLUDING NEW VALUES;
CREATE MATERIALIZED VIEW LOG ON t WITH COMMIT SCN;
CREATE OR REPLACE VIEW v OF XMLType WITH object id (extract(x, '/a').getNumberVal()) AS SELECT x FROM t;
CREATE TABLE t (a NUMBER ENCRYPT, b VARCHAR2(10) ENCRYPT USING 'AES256' IDENTIFIED BY pw 'SHA-1' NO SALT,
                c DATE, d DATE, PERIOD FOR vt (c, d), PERIOD FOR v2);
ALTER TABLE t MODIFY (b DECRYPT);
create table period (period number, encrypt number, salt number, id number);
select period, salt, id, encrypt from period id;
