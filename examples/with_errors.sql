-- Two mistakes: a missing comma in the select list and a missing FROM.
SELECT a b c FROM t;

SELECT 1;

SELECT name FROM customers WHERE customer_id = 1;
