-- SQL statements: CREATE JAVA
create or replace and compile java source named "Welcome" as
public class Welcome {
  public static String welcome() { return "Welcome; World"; }
}
/
create java class using bfile (java_dir, 'Agent.class');
/
