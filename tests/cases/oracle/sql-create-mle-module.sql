-- SQL statements: CREATE MLE MODULE
create mle module my_mod language javascript as export function f() { return 1; }
/
