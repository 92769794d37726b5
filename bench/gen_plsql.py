#!/usr/bin/env python3
"""Writes a large PL/SQL deployment script for the oracle dialect's benchmark: packages with their
bodies, standalone procedures and functions, triggers, anonymous blocks and script command lines,
the way installation scripts hold them. The same size and seed always give the same text.

usage: bench/gen_plsql.py MEGABYTES [-o FILE] [--seed N]
"""
import argparse
import random
import sys

TYPES = ['NUMBER', 'NUMBER(10)', 'NUMBER(12,2)', 'VARCHAR2(30)', 'VARCHAR2(4000 CHAR)', 'DATE',
         'TIMESTAMP', 'PLS_INTEGER', 'BOOLEAN', 'CLOB']
PARAM_TYPES = ['NUMBER', 'VARCHAR2', 'DATE', 'PLS_INTEGER', 'BOOLEAN']


class Gen:
    def __init__(self, rnd):
        self.r = rnd
        self.n = 0

    def name(self, prefix):
        self.n += 1
        return '%s_%d' % (prefix, self.n)

    def expr(self, depth=0):
        r = self.r
        k = r.randrange(9 if depth < 2 else 4)
        if k == 0:
            return str(r.randrange(1000))
        if k == 1:
            return "'%s'" % r.choice(['a', "it''s", 'x-y', 'value'])
        if k == 2:
            return r.choice(['v_count', 'v_total', 'p_id', 'l_rec.amount', 'g_limit', 'SQL%ROWCOUNT'])
        if k == 3:
            return 'l_tab(%s)' % r.randrange(1, 50)
        if k == 4:
            return '%s %s %s' % (self.expr(depth + 1), r.choice(['+', '-', '*', '||']), self.expr(depth + 1))
        if k == 5:
            return 'NVL(%s, %s)' % (self.expr(depth + 1), self.expr(depth + 1))
        if k == 6:
            return 'CASE WHEN %s THEN %s ELSE %s END' % (self.cond(depth + 1), self.expr(depth + 1), self.expr(depth + 1))
        if k == 7:
            return 'util_pkg.fmt(%s, p_width => %d)' % (self.expr(depth + 1), r.randrange(5, 40))
        return '(%s)' % self.expr(depth + 1)

    def cond(self, depth=0):
        r = self.r
        k = r.randrange(6 if depth < 2 else 3)
        if k == 0:
            return '%s %s %s' % (self.expr(depth + 1), r.choice(['=', '<>', '<', '>=']), self.expr(depth + 1))
        if k == 1:
            return '%s IS NOT NULL' % r.choice(['v_count', 'p_id', 'l_rec.name'])
        if k == 2:
            return r.choice(['c_emp%FOUND', 'l_tab.EXISTS(1)', 'v_flag', 'NOT v_flag'])
        if k == 3:
            return '%s AND %s' % (self.cond(depth + 1), self.cond(depth + 1))
        if k == 4:
            return '%s OR %s' % (self.cond(depth + 1), self.cond(depth + 1))
        return '%s BETWEEN 1 AND %d' % (self.expr(depth + 1), r.randrange(2, 100))

    def stmts(self, ind, depth=0, count=None):
        r = self.r
        out = []
        for _ in range(count or r.randrange(2, 7)):
            k = r.randrange(12 if depth < 2 else 6)
            if k == 0:
                out.append('%sv_total := %s;' % (ind, self.expr()))
            elif k == 1:
                out.append("%sdbms_output.put_line('step ' || %s);" % (ind, self.expr()))
            elif k == 2:
                out.append('%sl_rec.amount := l_rec.amount + %d;' % (ind, r.randrange(100)))
            elif k == 3:
                out.append('%sSELECT COUNT(*) INTO v_count FROM employees e WHERE e.department_id = p_id'
                           ' AND e.salary > %d;' % (ind, r.randrange(1000, 9000)))
            elif k == 4:
                out.append('%sUPDATE employees SET salary = salary * 1.0%d WHERE employee_id = p_id'
                           ' RETURNING salary INTO v_total;' % (ind, r.randrange(1, 9)))
            elif k == 5:
                out.append('%sINSERT INTO audit_log (id, action, created) VALUES (audit_seq.NEXTVAL, %s, SYSDATE);'
                           % (ind, self.expr()))
            elif k == 6:
                body = '\n'.join(self.stmts(ind + '  ', depth + 1))
                other = '\n'.join(self.stmts(ind + '  ', depth + 1))
                out.append('%sIF %s THEN\n%s\n%sELSIF %s THEN\n%s\n%sELSE\n%s  NULL;\n%sEND IF;'
                           % (ind, self.cond(), body, ind, self.cond(), other, ind, ind, ind))
            elif k == 7:
                out.append('%sFOR i IN 1 .. %d LOOP\n%s\n%s  EXIT WHEN i > v_count;\n%sEND LOOP;'
                           % (ind, r.randrange(2, 500), '\n'.join(self.stmts(ind + '  ', depth + 1)), ind, ind))
            elif k == 8:
                out.append('%sFOR r IN (SELECT employee_id, last_name FROM employees WHERE manager_id = p_id) LOOP\n'
                           '%s  l_tab(l_tab.COUNT + 1) := r.employee_id;\n%sEND LOOP;' % (ind, ind, ind))
            elif k == 9:
                out.append('%sBEGIN\n%s\n%sEXCEPTION\n%s  WHEN NO_DATA_FOUND THEN\n%s    v_count := 0;\n'
                           '%s  WHEN DUP_VAL_ON_INDEX OR VALUE_ERROR THEN\n%s    RAISE;\n%sEND;'
                           % (ind, '\n'.join(self.stmts(ind + '  ', depth + 1)), ind, ind, ind, ind, ind, ind))
            elif k == 10:
                out.append("%sEXECUTE IMMEDIATE 'DELETE FROM tmp_%d WHERE id = :1' USING p_id;" % (ind, r.randrange(20)))
            else:
                out.append('%sCASE v_count\n%s  WHEN 0 THEN v_flag := FALSE;\n%s  WHEN 1 THEN v_flag := TRUE;\n'
                           '%s  ELSE NULL;\n%sEND CASE;' % (ind, ind, ind, ind, ind))
        return out

    def decls(self, ind):
        r = self.r
        out = ['%sv_count PLS_INTEGER := 0;' % ind,
               '%sv_total NUMBER(12,2);' % ind,
               '%sv_flag BOOLEAN := TRUE;' % ind,
               '%sl_rec employees%%ROWTYPE;' % ind,
               '%sl_tab num_tab_t;' % ind]
        for _ in range(r.randrange(0, 4)):
            out.append('%s%s %s;' % (ind, self.name('l_v'), r.choice(TYPES)))
        return out

    def params(self):
        r = self.r
        ps = ['p_id IN NUMBER']
        for _ in range(r.randrange(0, 4)):
            ps.append('%s %s %s' % (self.name('p'), r.choice(['IN', 'OUT', 'IN OUT NOCOPY', '']), r.choice(PARAM_TYPES)))
        return '(%s)' % ', '.join(p.replace('  ', ' ') for p in ps)

    def subprogram(self, ind, name, params, is_function):
        head = '%s%s %s%s' % (ind, 'FUNCTION' if is_function else 'PROCEDURE', name, params)
        if is_function:
            head += ' RETURN NUMBER'
        body = [head + ' IS']
        body += self.decls(ind + '  ')
        body.append('%sBEGIN' % ind)
        body += self.stmts(ind + '  ')
        if is_function:
            body.append('%s  RETURN v_total;' % ind)
        body.append('%sEXCEPTION\n%s  WHEN OTHERS THEN\n%s    raise_application_error(-20001, SQLERRM);' % (ind, ind, ind))
        body.append('%sEND %s;' % (ind, name))
        return '\n'.join(body)

    def package(self):
        r = self.r
        name = self.name('app_pkg')
        subs = [(self.name('proc'), self.params(), r.random() < 0.4) for _ in range(r.randrange(3, 9))]
        public = ['CREATE OR REPLACE PACKAGE %s AUTHID DEFINER AS' % name,
                '  g_limit CONSTANT NUMBER := %d;' % r.randrange(10, 1000),
                '  TYPE rec_t IS RECORD (id NUMBER, name VARCHAR2(100), amount NUMBER(12,2));',
                '  TYPE rec_tab_t IS TABLE OF rec_t INDEX BY PLS_INTEGER;',
                '  e_invalid EXCEPTION;',
                '  PRAGMA EXCEPTION_INIT(e_invalid, -20%03d);' % r.randrange(1000)]
        for n, p, f in subs:
            public.append('  %s %s%s%s;' % ('FUNCTION' if f else 'PROCEDURE', n, p, ' RETURN NUMBER' if f else ''))
        public.append('END %s;\n/\n' % name)
        body = ['CREATE OR REPLACE PACKAGE BODY %s AS' % name,
                '  CURSOR c_emp (p_dept NUMBER) IS SELECT * FROM employees WHERE department_id = p_dept;']
        for n, p, f in subs:
            body.append(self.subprogram('  ', n, p, f))
        body.append('END %s;\n/\n' % name)
        return '\n'.join(public) + '\n' + '\n'.join(body)

    def standalone(self):
        f = self.r.random() < 0.5
        text = self.subprogram('', self.name('unit'), self.params(), f)
        return 'CREATE OR REPLACE ' + text + '\n/\nSHOW ERRORS\n'

    def trigger(self):
        name = self.name('trg')
        return ('CREATE OR REPLACE TRIGGER %s\n  BEFORE INSERT OR UPDATE OF salary ON employees\n'
                '  FOR EACH ROW\n  WHEN (new.salary > 0)\nDECLARE\n  v_total NUMBER;\nBEGIN\n'
                '  IF INSERTING THEN\n    :new.created := SYSDATE;\n  END IF;\n  v_total := :new.salary * 12;\n'
                'END;\n/\n' % name)

    def block(self):
        return ('DECLARE\n%s\n  p_id NUMBER := %d;\nBEGIN\n%s\n  COMMIT;\nEND;\n/\n'
                % ('\n'.join(self.decls('  ')), self.r.randrange(1000), '\n'.join(self.stmts('  '))))

    def plus_lines(self):
        return self.r.choice(['SET SERVEROUTPUT ON SIZE UNLIMITED\n', 'PROMPT Installing the next unit\n',
                              'SET DEFINE OFF\n', 'WHENEVER SQLERROR EXIT FAILURE ROLLBACK\n',
                              'ALTER SESSION SET NLS_DATE_FORMAT = \'YYYY-MM-DD\';\n'])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('megabytes', type=float)
    ap.add_argument('-o', '--output')
    ap.add_argument('--seed', type=int, default=19)
    a = ap.parse_args()
    g = Gen(random.Random(a.seed))
    limit = int(a.megabytes * 1024 * 1024)
    parts, size = ['-- generated by bench/gen_plsql.py\n'], 0
    while size < limit:
        k = g.r.randrange(10)
        piece = (g.package() if k < 4 else g.standalone() if k < 6 else g.trigger() if k < 7
                 else g.block() if k < 9 else g.plus_lines())
        parts.append(piece)
        size += len(piece)
    text = ''.join(parts)
    if a.output:
        with open(a.output, 'w') as f:
            f.write(text)
    else:
        sys.stdout.write(text)


main()
