select a from t group by a having count(*) > 1 and max(a) < 2
