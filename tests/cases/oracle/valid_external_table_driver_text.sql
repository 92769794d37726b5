-- An external table's access parameters in parentheses are the driver's language, taken whole:
-- quotes and nested parentheses inside, the reject limit after the closing parenthesis.
CREATE TABLE emp_load (employee_number CHAR(5), employee_last_name CHAR(20))
ORGANIZATION EXTERNAL
  (TYPE ORACLE_LOADER
   DEFAULT DIRECTORY def_dir1
   ACCESS PARAMETERS
     (RECORDS DELIMITED BY NEWLINE
      FIELDS (employee_number CHAR(2),
              employee_last_name CHAR(18) "it's" ')'))
   LOCATION ('info.dat'))
REJECT LIMIT UNLIMITED;
alter table emp_load access parameters (fields terminated by ',');
alter table emp_load location ('a.dat', d2:'b.dat');
alter user u profile default;
alter profile default limit failed_login_attempts 5;
create profile p limit sessions_per_user 2 container = all;
