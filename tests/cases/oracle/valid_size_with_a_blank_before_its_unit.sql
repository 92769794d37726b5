-- A size may carry its unit after a blank where the statement takes a size; elsewhere the letter
-- stays a name (an alias).
create user u identified by p quota 10 m on users;
alter user u quota 1 G on data;
create tablespace ts datafile 'ts.dbf' size 100 M autoextend on next 10 M maxsize 1 g;
create table t (n number) storage (initial 64 k next 1 m);
create table t2 as select 1 m, 2 k from dual;
select 1 m from dual;
