-- SQL statements: ALTER JAVA
alter java class "Agent" resolver (("/usr/bin/bfile_dir/*" pm) (* public)) resolve;
