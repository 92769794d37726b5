-- The driver text takes the parenthesis meant to close the clause: the clause is left open.
create table t (a int) organization external (access parameters (fields (a char(2)) location ('x'));  -- error:100: unexpected ";"
