#!/usr/bin/env python3
"""Turns the keyword vocabulary (src/grammar/keywords.txt) into what the build compiles:

  parse/OracleKeywords.def        X(NAME, CODE): the oracle dialect's own keywords and their codes
  parse/OracleKeywordCodes.h      the first and last of those codes
  parse/KeywordVocabulary.def     V(NAME, CORE, ORACLE, CATEGORY): every keyword, for lalrgen's check
  parse/HighlightedWords.def      H(NAME): the names the desktop editor shows as keywords, sorted
  grammar/oracle/keyword_categories.grammar   the oracle grammar's keyword categories

The oracle words take the codes after the core dialect's last keyword code, in the order of their
rows. A file whose text would not change is not written, so that nothing recompiles needlessly.

usage: vocabulary.py --vocabulary FILE --core-table SqlKeywords.def --token-codes TokenCodes.def --out DIR
"""
import argparse
import os
import re
import sys

CATEGORIES = {
    'reserved': 'ora_reserved_word',
    'plsql': 'ora_plsql_word',
    'name': 'ora_keyword_name',
    'database': 'ora_database_word',
    'join': 'ora_join_word',
    'table_clause': 'ora_table_clause_word',
    'query_clause': 'ora_query_clause_word',
    'column_suffix': 'ora_column_suffix_word',
    'constraint': 'ora_constraint_word',
    'column_attr': 'ora_column_attr_word',
    'method': 'ora_method_word',
    'type': 'ora_type_word',
    'special': 'ora_special_word',
    'unnamed': 'ora_unnamed_word',
}
HIGHLIGHTED = 'highlighted'
DIALECTS = ('core', 'oracle')


class Row:
    def __init__(self, line, name, dialects, category, token_type):
        self.line, self.name, self.dialects, self.category, self.token_type = line, name, dialects, category, token_type


def read_vocabulary(path):
    rows, errors, seen = [], [], {}
    with open(path, encoding='utf-8') as f:
        for number, text in enumerate(f, 1):
            fields = text.split('#', 1)[0].split()
            if not fields:
                continue
            where = '%s:%d: ' % (path, number)
            if len(fields) not in (3, 4):
                errors.append(where + 'a row is NAME DIALECTS CATEGORY [TOKENTYPE]')
                continue
            name, dialects, category = fields[0], fields[1].split(','), fields[2]
            if not re.fullmatch(r'[A-Z][A-Z0-9_$#]*', name):
                errors.append(where + '%s: a name is written in capitals' % name)
            if name in seen:
                errors.append(where + '%s is declared again (first on line %d)' % (name, seen[name]))
            seen.setdefault(name, number)
            for d in dialects:
                if d not in DIALECTS:
                    errors.append(where + '%s: unknown dialect %s (known: %s)' % (name, d, ', '.join(DIALECTS)))
            if 'oracle' not in dialects:
                errors.append(where + '%s: every word is an oracle word (its table starts with the core rows)' % name)
            if category not in CATEGORIES and category != HIGHLIGHTED:
                errors.append(where + '%s: unknown category %s' % (name, category))
            if category == HIGHLIGHTED and 'core' in dialects:
                errors.append(where + '%s: a core keyword cannot be a name the editor highlights' % name)
            rows.append(Row(number, name, dialects, category, fields[3] if len(fields) == 4 else None))
    return rows, errors


def read_table(path, pattern):
    """(name, code) of each row of an X-macro table, in order."""
    with open(path, encoding='utf-8') as f:
        return [(m.group(1), int(m.group(2))) for m in re.finditer(pattern, f.read(), re.M)]


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--vocabulary', required=True)
    parser.add_argument('--core-table', required=True)
    parser.add_argument('--token-codes', required=True)
    parser.add_argument('--out', required=True)
    args = parser.parse_args()

    rows, errors = read_vocabulary(args.vocabulary)
    # The core table names a code by its first row (SHARE, not SHARED, for 427).
    core_first = {}
    for name, code in read_table(args.core_table, r'^[XD]\((\w+), *(\d+)\)'):
        core_first.setdefault(code, name)
    core_names = set(core_first.values())
    declared_core = {r.name for r in rows if 'core' in r.dialects}
    for name in sorted(core_names - declared_core):
        errors.append('%s: %s is in the core table but not declared a core word' % (args.vocabulary, name))
    for name in sorted(declared_core - core_names):
        errors.append('%s: %s is declared a core word but the core table lacks it' % (args.vocabulary, name))
    if errors:
        sys.exit('\n'.join(errors))

    source = os.path.relpath(args.vocabulary, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    banner = 'Generated from %s by tools/vocabulary.py: edit that file, not this one.' % source
    first = max(core_first) + 1
    codes = {name: code for code, name in core_first.items()}
    own = [r for r in rows if r.dialects == ['oracle'] and r.category != HIGHLIGHTED]
    for i, r in enumerate(own):
        codes[r.name] = first + i
    last = first + len(own) - 1
    taken = {code: name for name, code in read_table(args.token_codes, r'^X\((\w+), *(\d+)\)')}
    clashes = ['%s and the token %s share code %d' % (r.name, taken[codes[r.name]], codes[r.name])
               for r in own if codes[r.name] in taken]
    if clashes:
        sys.exit('\n'.join(clashes))

    out = args.out
    write_if_changed(os.path.join(out, 'parse/OracleKeywords.def'),
                     '// %s\n// The oracle dialect\'s own keywords, after the core rows in its table: X(NAME, code).\n%s'
                     % (banner, ''.join('X(%s, %d)\n' % (r.name, codes[r.name]) for r in own)))
    write_if_changed(os.path.join(out, 'parse/OracleKeywordCodes.h'),
                     '// %s\n#pragma once\n\n#include <cstdint>\n\nnamespace vc {\n\n'
                     '// The codes of the oracle dialect\'s own keywords: one after the other, after the core codes.\n'
                     'constexpr int32_t FirstOracleKeywordCode = %d;\nconstexpr int32_t LastOracleKeywordCode = %d;\n\n'
                     '}  // namespace vc\n' % (banner, first, last))
    write_if_changed(os.path.join(out, 'parse/KeywordVocabulary.def'),
                     '// %s\n// V(NAME, in core, in oracle, the oracle grammar\'s category nonterminal)\n%s'
                     % (banner, ''.join('V(%s, %s, %s, "%s")\n' % (r.name, str('core' in r.dialects).lower(),
                                                                  str('oracle' in r.dialects).lower(),
                                                                  CATEGORIES[r.category])
                                        for r in rows if r.category != HIGHLIGHTED)))
    write_if_changed(os.path.join(out, 'parse/HighlightedWords.def'),
                     '// %s\n// H(NAME), sorted: names the desktop editor shows as keywords.\n%s'
                     % (banner, ''.join('H(%s)\n' % n for n in sorted(r.name for r in rows if r.category == HIGHLIGHTED))))
    lists = []
    for category, nonterminal in CATEGORIES.items():
        words = sorted((r.name + (':' + r.token_type if r.token_type else '')) for r in rows if r.category == category)
        lists.append('%s:\n%s' % (nonterminal, ''.join('       %s\n' % w for w in words)))
    write_if_changed(os.path.join(out, 'grammar/oracle/keyword_categories.grammar'),
                     '# %s\n# The oracle dialect\'s keyword categories (see that file\'s header).\n%s'
                     % (banner, ''.join(lists)))


main()
