-- SQL statements: ALTER OPERATOR
alter operator eq_op compile;
