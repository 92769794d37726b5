#!/usr/bin/env python3
"""tools/vocabulary.py on small vocabularies: what it generates, and the mistakes it refuses."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GENERATOR = os.path.join(ROOT, 'tools', 'vocabulary.py')

CORE = 'X(SELECT, 423)\nX(SHARE, 427)\nX(SHARED, 427)\nX(XID, 834)\nD(SELECT, 423)\n'
TOKENS = 'X(IDENT, 257)\nX(BIND_VARIABLE, 2000)\n'
GOOD = '''# a comment
SELECT   core,oracle  reserved
SHARE    core,oracle  reserved
XID      core,oracle  name
MERGE    oracle       name
PIVOT    oracle       table_clause   # inline comment
DECODE2  oracle       name           SqlDecode
BOOLEAN  oracle       highlighted
ABC      oracle       name
'''


class Generator(unittest.TestCase):
    def run_on(self, vocabulary, core=CORE, tokens=TOKENS):
        self.dir = tempfile.mkdtemp()
        paths = {}
        for name, text in (('keywords.txt', vocabulary), ('core.def', core), ('tokens.def', tokens)):
            paths[name] = os.path.join(self.dir, name)
            with open(paths[name], 'w') as f:
                f.write(text)
        self.out = os.path.join(self.dir, 'out')
        return subprocess.run([sys.executable, GENERATOR, '--vocabulary', paths['keywords.txt'], '--core-table',
                               paths['core.def'], '--token-codes', paths['tokens.def'], '--out', self.out],
                              capture_output=True, text=True)

    def read(self, name):
        with open(os.path.join(self.out, name)) as f:
            return f.read()

    def test_codes_follow_the_core_codes_in_row_order(self):
        self.assertEqual(self.run_on(GOOD).returncode, 0)
        rows = [line for line in self.read('parse/OracleKeywords.def').splitlines() if line.startswith('X(')]
        # Rows keep their order (codes order the expected words in messages), not sorted.
        self.assertEqual(rows, ['X(MERGE, 835)', 'X(PIVOT, 836)', 'X(DECODE2, 837)', 'X(ABC, 838)'])
        self.assertIn('FirstOracleKeywordCode = 835;', self.read('parse/OracleKeywordCodes.h'))
        self.assertIn('LastOracleKeywordCode = 838;', self.read('parse/OracleKeywordCodes.h'))

    def test_categories_highlighted_words_and_dialects(self):
        self.assertEqual(self.run_on(GOOD).returncode, 0)
        grammar = self.read('grammar/oracle/keyword_categories.grammar')
        self.assertIn('ora_keyword_name:\n       ABC\n       DECODE2:SqlDecode\n       MERGE\n       XID\n', grammar)
        self.assertIn('ora_reserved_word:\n       SELECT\n       SHARE\n', grammar)
        self.assertIn('ora_table_clause_word:\n       PIVOT\n', grammar)
        self.assertNotIn('BOOLEAN', grammar)
        self.assertEqual([l for l in self.read('parse/HighlightedWords.def').splitlines() if l.startswith('H(')],
                         ['H(BOOLEAN)'])
        vocabulary = self.read('parse/KeywordVocabulary.def')
        self.assertIn('V(SHARE, true, true, "ora_reserved_word")', vocabulary)
        self.assertIn('V(PIVOT, false, true, "ora_table_clause_word")', vocabulary)

    def test_unchanged_outputs_keep_their_time(self):
        self.assertEqual(self.run_on(GOOD).returncode, 0)
        path = os.path.join(self.out, 'parse/OracleKeywords.def')
        os.utime(path, (1, 1))
        keywords = os.path.join(self.dir, 'keywords.txt')
        subprocess.run([sys.executable, GENERATOR, '--vocabulary', keywords, '--core-table',
                        os.path.join(self.dir, 'core.def'), '--token-codes', os.path.join(self.dir, 'tokens.def'),
                        '--out', self.out], check=True)
        self.assertEqual(os.stat(path).st_mtime, 1)

    def test_mistakes_are_refused(self):
        cases = [
            ('declared twice', GOOD + 'MERGE oracle name\n', 'MERGE is declared again (first on line 5)'),
            ('unknown category', GOOD + 'FOO oracle reserve\n', 'FOO: unknown category reserve'),
            ('unknown dialect', GOOD + 'FOO oracle,pg name\n', 'FOO: unknown dialect pg'),
            ('not in oracle', GOOD + 'FOO core name\n', 'FOO: every word is an oracle word'),
            ('lower case', GOOD + 'foo oracle name\n', 'foo: a name is written in capitals'),
            ('a field missing', GOOD + 'FOO oracle\n', 'a row is NAME DIALECTS CATEGORY [TOKENTYPE]'),
            ('core word missing', GOOD.replace('XID      core,oracle  name\n', ''),
             'XID is in the core table but not declared a core word'),
            ('core word unknown', GOOD + 'FOO core,oracle name\n', 'FOO is declared a core word but the core table lacks it'),
            ('a code taken', GOOD, 'MERGE and the token TAKEN share code 835'),
        ]
        for case, vocabulary, error in cases:
            with self.subTest(case):
                tokens = TOKENS + ('X(TAKEN, 835)\n' if case == 'a code taken' else '')
                result = self.run_on(vocabulary, tokens=tokens)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(error, result.stderr)
                self.assertFalse(os.path.exists(self.out))


if __name__ == '__main__':
    unittest.main()
