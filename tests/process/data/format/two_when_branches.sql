select case when a = 1 then b when aa = 2 then c else d end from t
