-- SQL statements: CREATE OPERATOR
create operator eq_op binding (varchar2, varchar2) return number using eq_f;
