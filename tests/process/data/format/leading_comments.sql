-- Leading comment, kept as it is.

  /* and a block comment */

select a from t
