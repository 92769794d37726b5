-- SQL statements: CREATE FLASHBACK ARCHIVE
create flashback archive default test_archive tablespace example quota 1 m retention 1 day;
