-- SQL statements: CREATE INDEXTYPE
create indextype position_indextype for position_between(number, number, number) using position_im;
