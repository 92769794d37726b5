CREATE TABLE customers (
  customer_id NUMBER(10) NOT NULL PRIMARY KEY,
  name        VARCHAR2(100) NOT NULL,
  created     DATE DEFAULT SYSDATE
);

CREATE UNIQUE INDEX customers_name_ix ON customers (name);

INSERT INTO customers (customer_id, name) VALUES (1, 'Ada');
UPDATE customers SET name = 'Ada L.' WHERE customer_id = 1;
COMMIT;
