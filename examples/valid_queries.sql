-- Orders placed in the last month, with the customer's name.
SELECT o.order_id, c.name, o.total
  FROM orders o JOIN customers c ON o.customer_id = c.customer_id
 WHERE o.order_date > SYSDATE - 30
 ORDER BY o.total DESC;

SELECT dept_id, COUNT(*) AS staff, AVG(salary)
  FROM employees
 GROUP BY dept_id
HAVING COUNT(*) > 5;

SELECT employee_id, manager_id, LEVEL
  FROM employees
 START WITH manager_id IS NULL
CONNECT BY PRIOR employee_id = manager_id;
