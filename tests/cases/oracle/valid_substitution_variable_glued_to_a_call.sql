-- A substitution variable glued to a call: its value (empty, or a comment start) is the script's.
select &&skip_cdb.TO_NUMBER(null) con_id from dual;
