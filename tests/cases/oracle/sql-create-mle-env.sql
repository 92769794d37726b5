-- SQL statements: CREATE MLE ENV
create mle env my_env imports ('mod1' module my_mod);
