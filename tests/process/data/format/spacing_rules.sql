select f( a , b ), t . c, u.* from t where x = -1 and a>=b
