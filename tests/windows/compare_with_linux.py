#!/usr/bin/env python3
"""Runs the Windows build of vantorel-check under Wine beside the Linux build, on the same files from
the same folder, and compares what the two say: verdicts, errors and exit statuses over the example
scripts (and the shared corpus when it is there), formatted bytes, files rewritten in place. The
Windows reports must end their lines in CR LF and join names with backslashes; apart from that the
outputs must be the same.

    compare_with_linux.py LINUX_EXE WINDOWS_EXE [--corpus DIR] [--wine COMMAND]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


class Runner:
    def __init__(self, linux, windows, wine, folder):
        self.linux, self.windows, self.wine, self.folder = linux, windows, wine, folder

    def both(self, args, stdin=b""):
        lin = subprocess.run([self.linux] + args, cwd=self.folder, input=stdin, capture_output=True)
        win = subprocess.run(self.wine + [self.windows] + args, cwd=self.folder, input=stdin, capture_output=True)
        return lin, win


def crlf_lines(data, what):
    """Windows text output with its CR LF turned back into LF, after checking every line has one."""
    check(data.count(b"\n") == data.count(b"\r\n"), what + ": every line ends in CR LF")
    return data.replace(b"\r\n", b"\n")


def windows_names(data, folders):
    """The Linux form of names below the given folders: "examples\\a.sql" becomes "examples/a.sql"."""
    for folder in folders:
        data = data.replace(folder.encode() + b"\\", folder.encode() + b"/")
    return data


def json_paths(document):
    for entry in document.get("files", []):
        entry["path"] = entry["path"].replace("\\", "/")
    return document


def lsp_session(command, folder):
    """Talks to a language server as an editor does: opens two examples, asks for diagnostics,
    symbols, folding and formatting, waits for every answer, shuts the server down and sends exit
    with its input still open (the server must stop its reader itself). Returns the answers by id
    and the exit status."""
    server = subprocess.Popen(command, cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
    watchdog = threading.Timer(120, server.kill)
    watchdog.start()
    answers = {}

    def send(message):
        body = json.dumps(dict(message, jsonrpc="2.0")).encode()
        server.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        server.stdin.flush()

    def wait_for(ids):
        while not ids <= answers.keys():
            length = None
            while True:
                line = server.stdout.readline()
                if not line:
                    return
                if line == b"\r\n":
                    break
                if line.lower().startswith(b"content-length:"):
                    length = int(line.split(b":")[1])
            message = json.loads(server.stdout.read(length))
            if "id" in message and "method" not in message:
                answers[message["id"]] = message

    try:
        documents = {}
        for name in ["with_errors.sql", "valid_schema.sql"]:
            with open(os.path.join(folder, "examples", name), encoding="utf-8") as f:
                documents[name] = ("file:///project/" + name, f.read())
        send({"id": 1, "method": "initialize", "params": {"capabilities": {}}})
        wait_for({1})
        send({"method": "initialized", "params": {}})
        for uri, text in documents.values():
            send({"method": "textDocument/didOpen",
                  "params": {"textDocument": {"uri": uri, "languageId": "sql", "version": 1, "text": text}}})
        bad, good = documents["with_errors.sql"][0], documents["valid_schema.sql"][0]
        send({"id": 2, "method": "textDocument/diagnostic", "params": {"textDocument": {"uri": bad}}})
        send({"id": 3, "method": "textDocument/documentSymbol", "params": {"textDocument": {"uri": good}}})
        send({"id": 4, "method": "textDocument/foldingRange", "params": {"textDocument": {"uri": good}}})
        send({"id": 5, "method": "textDocument/formatting",
              "params": {"textDocument": {"uri": good}, "options": {"tabSize": 2, "insertSpaces": True}}})
        wait_for({2, 3, 4, 5})
        send({"id": 6, "method": "shutdown"})
        wait_for({6})
        send({"method": "exit"})
        status = server.wait()
    finally:
        watchdog.cancel()
        server.kill()
        server.wait()
    return answers, status


def same_status(lin, win, what):
    check(lin.returncode == win.returncode, "%s: exit status %d on Linux, %d on Windows" % (what, lin.returncode, win.returncode))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("linux")
    parser.add_argument("windows")
    parser.add_argument("--corpus", default=os.path.join(SOURCE, "..", "shared", "corpus", "real"))
    parser.add_argument("--wine", default="wine")
    options = parser.parse_args()
    linux, windows = os.path.abspath(options.linux), os.path.abspath(options.windows)
    wine = options.wine.split()
    if shutil.which(wine[0]) is None:
        print("compare_with_linux: %s is not installed" % wine[0], file=sys.stderr)
        return 2
    # A Wine folder of the build's own, without the .NET and HTML engines it would offer to fetch.
    os.environ.setdefault("WINEPREFIX", os.path.join(os.path.dirname(windows), "wine-prefix"))
    os.environ.setdefault("WINEDEBUG", "-all")
    os.environ.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    # One Wine server and one set of Wine's services for every run: each run would otherwise
    # start its own, seconds apiece. Started apart, they hold none of the runs' output pipes open.
    os.makedirs(os.environ["WINEPREFIX"], exist_ok=True)
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    server = shutil.which("wineserver")
    if server:
        subprocess.run([server, "-p"], **quiet)
    subprocess.run(wine + ["wineboot", "--init"], **quiet)
    try:
        return compare(linux, windows, wine, options.corpus)
    finally:
        if server:
            subprocess.run([server, "-k"])


def compare(linux, windows, wine, corpus):
    with tempfile.TemporaryDirectory(prefix="vantorel-wine-") as folder:
        examples = os.path.join(folder, "examples")
        shutil.copytree(os.path.join(SOURCE, "examples"), examples)
        # A name outside ASCII: Windows hands it over in UTF-16, the program must find the same file.
        shutil.copy(os.path.join(examples, "with_errors.sql"), os.path.join(examples, "fehler-\u00e4\u03b1\u03b2.sql"))
        with open(os.path.join(examples, "valid_queries.sql"), "rb") as f:
            crlf = f.read().replace(b"\n", b"\r\n")
        with open(os.path.join(examples, "crlf.sql"), "wb") as f:
            f.write(crlf)
        folders = ["examples"]
        corpus = os.path.abspath(corpus)
        if os.path.isdir(corpus):
            os.symlink(corpus, os.path.join(folder, "corpus"))
            folders.append("corpus")
        else:
            print("compare_with_linux: no shared corpus at %s, only the examples are compared" % corpus)
        run = Runner(linux, windows, wine, folder)

        lin, win = run.both(["--version"])
        check(win.stdout == lin.stdout.replace(b"\n", b"\r\n"), "--version")

        # Verdicts and every error, over the examples and the corpus, in every dialect.
        usage = subprocess.run([linux, "--dialect", "?"], capture_output=True).stderr.decode()
        dialects = usage.split("the dialects are: ")[1].split("\n")[0].split(", ")
        check("core" in dialects, "the dialects are listed: %s" % usage)
        for dialect in dialects:
            what = "json check, dialect %s" % dialect
            lin, win = run.both(["--dialect", dialect, "--output-format", "json"] + folders)
            same_status(lin, win, what)
            try:
                check(json_paths(json.loads(win.stdout)) == json.loads(lin.stdout), what + ": same files, verdicts and errors")
            except ValueError as e:
                check(False, "%s: output is not JSON (%s): %s" % (what, e, win.stderr.decode(errors="replace")))
            check(crlf_lines(win.stderr, what + " summary") == lin.stderr, what + ": same summary")

        # What a person reads: backslashes, CR LF, otherwise the same lines.
        lin, win = run.both(["examples/fehler-\u00e4\u03b1\u03b2.sql", "examples", "missing.sql"])
        same_status(lin, win, "text check")
        check(b"examples\\with_errors.sql:" in win.stdout, "text check: Windows names its files with backslashes")
        check("examples/fehler-\u00e4\u03b1\u03b2.sql:2:12:".encode() in win.stdout, "text check: a name outside ASCII")
        check(windows_names(crlf_lines(win.stdout, "text check"), folders) == lin.stdout, "text check: same errors")
        check(crlf_lines(win.stderr, "text check errors") == lin.stderr, "text check: same unreadable path and summary")

        # Machine formats carry the same names everywhere: slashes in annotations and URIs.
        for fmt in ["github", "sarif", "gcc"]:
            lin, win = run.both(["--output-format", fmt, "examples"])
            same_status(lin, win, fmt)
            out = crlf_lines(win.stdout, fmt)
            if fmt == "gcc":
                out = windows_names(out, folders)
            check(out == lin.stdout, "%s: same output" % fmt)

        # A file's own bytes go out untouched: formatted text and diffs keep their line ends.
        for name in ["valid_schema.sql", "crlf.sql"]:
            lin, win = run.both(["--format", "examples/" + name])
            same_status(lin, win, "format " + name)
            check(win.stdout == lin.stdout and lin.stdout, "format %s: same bytes" % name)
        lin, win = run.both(["--format", "-"], stdin=crlf)
        check(win.stdout == lin.stdout and b"\r\n" in lin.stdout, "format of standard input: same bytes, CR LF kept")
        lin, win = run.both(["--format", "--diff", "examples"])
        same_status(lin, win, "diff")
        check(windows_names(win.stdout, folders) == lin.stdout and lin.stdout, "diff: same bytes")

        # Files written: a new one, one replaced, a folder formatted in place.
        statuses = {}
        for side, exe in [("lin", [linux]), ("win", wine + [windows])]:
            shutil.copytree(examples, os.path.join(folder, side))
            commands = [["--format", "examples/valid_queries.sql", "-o", side + "/new.sql"],
                        ["--format", "examples/valid_schema.sql", "-o", side + "/valid_queries.sql"],
                        ["--format", "--in-place", "-q", side]]
            statuses[side] = [subprocess.run(exe + c, cwd=folder, capture_output=True).returncode for c in commands]
        check(statuses["lin"] == statuses["win"], "writes: exit statuses %s on Linux, %s on Windows" %
              (statuses["lin"], statuses["win"]))
        for name in sorted(os.listdir(os.path.join(folder, "lin"))):
            with open(os.path.join(folder, "lin", name), "rb") as a, open(os.path.join(folder, "win", name), "rb") as b:
                check(a.read() == b.read(), "written file %s: same bytes" % name)
        check(sorted(os.listdir(os.path.join(folder, "lin"))) == sorted(os.listdir(os.path.join(folder, "win"))),
              "written files: no file left behind or missing")

        # The language server, alone and behind vantorel-check --lsp.
        lsp = os.path.join(os.path.dirname(windows), "vantorel-lsp.exe")
        if os.path.exists(lsp):
            for lin_command, win_command in [([os.path.join(os.path.dirname(linux), "vantorel-lsp")], wine + [lsp]),
                                             ([linux, "--lsp"], wine + [windows, "--lsp"])]:
                what = " ".join(os.path.basename(c) for c in lin_command)
                lin_answers, lin_status = lsp_session(lin_command, folder)
                win_answers, win_status = lsp_session(win_command, folder)
                check(sorted(lin_answers) == list(range(1, 7)), "%s: the Linux build answers every request" % what)
                check(win_answers == lin_answers, "%s: same answers" % what)
                check(win_status == lin_status == 0, "%s: exit status %s on Linux, %s on Windows" %
                      (what, lin_status, win_status))

    if failures:
        print("compare_with_linux: %d difference(s)" % len(failures), file=sys.stderr)
        return 1
    print("compare_with_linux: the Windows build says the same as the Linux build")
    return 0


if __name__ == "__main__":
    sys.exit(main())
