create table t (a int, bb varchar(10), ccc date)
