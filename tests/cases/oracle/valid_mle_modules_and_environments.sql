-- A JavaScript module's text runs to its "/" line; environments are ordinary statements.
create or replace mle module m language javascript version '1.0' as
export function f(a) { return a; } // ; and /* */
/
create mle env e clone e0 pure;
create or replace mle env e imports ('a' module m, 'b' module s.m2) language options 'js.strict=true';
alter mle env e add imports ('c' module m3);
alter mle env e drop imports ('a', 'b');
alter mle env if exists e compile;
select pure, imports, options from t;
