insert into t (a, b) values (1, 2);
update t set a = 1 where b = 2;
delete from t where a = 1;
commit;
