select a from t;
select b from u;

select c from v;
