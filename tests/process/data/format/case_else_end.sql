select x, case when a then b else c end from t
