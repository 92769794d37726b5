-- SQL statements: ALTER MLE ENV
alter mle env my_env set language options 'js.strict=true';
