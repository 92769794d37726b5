select a from t
;
select a
+ b from t
