select a from t where a in (select b from u where b = 1 and c = 2)
