select a,    -- note
 b from t
