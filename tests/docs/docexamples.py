#!/usr/bin/python3
"""Runs the worked examples of the documents and compares what they print.

usage: docexamples.py [--slow] BINDIR... -- FILE.md...

Each document runs in a fresh directory of its own, its examples in order, so
a later example may use what an earlier one made. The examples are:
- ```console blocks: lines "$ COMMAND" are run by bash (standard error joined
  to standard output, a "cd" carried on to the next command), and the lines
  up to the next command are what it must print. A line "..." stands for any
  number of lines. A command must end with status 0 unless its whole output is
  given without "...".
- ```python blocks: run by /usr/bin/python3; a ```text block right after one
  is what it must print.
- ```text blocks whose info string is "text file NAME": written as the file
  NAME (lines with LF) into the document's directory, for the examples after
  them.
Blocks whose info string is "console slow" run only with --slow.
The BINDIRs come first on PATH, so the examples name the programs plainly.
"""

import os
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(.*)$")


def blocks(path):
    """The fenced blocks of a markdown file: (info string, first line number, lines)."""
    out, info, start, body = [], None, 0, []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            m = FENCE.match(line)
            if m and info is None:
                info, start, body = m.group(1).strip(), n + 1, []
            elif m and line == "```":
                out.append((info, start, body))
                info = None
            elif info is not None:
                body.append(line)
    return out


def matches(expected, got):
    """Whether the printed lines fit the expected ones, "..." matching any run of lines."""
    if not expected:
        return not got
    if expected[0] == "...":
        return any(matches(expected[1:], got[k:]) for k in range(len(got) + 1))
    return bool(got) and expected[0] == got[0] and matches(expected[1:], got[1:])


class Runner:
    def __init__(self, path, env):
        self.path, self.env, self.failures = path, env, 0
        self.tmp = tempfile.TemporaryDirectory()
        self.cwd = self.tmp.name

    def fail(self, line, what, expected, got):
        self.failures += 1
        print(f"{self.path}, line {line}: {what}")
        print("  expected:\n" + "".join(f"    {x}\n" for x in expected), end="")
        print("  printed:\n" + "".join(f"    {x}\n" for x in got), end="")

    def command(self, line, cmd, expected):
        marker = os.path.join(self.tmp.name, ".cwd")
        script = f"{cmd}\nrc=$?\npwd > {marker!r}\nexit $rc\n"
        r = subprocess.run(["bash", "-c", script], cwd=self.cwd, env=self.env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True)
        with open(marker) as f:
            self.cwd = f.read().strip()
        got = r.stdout.splitlines()
        if not matches(expected, got):
            self.fail(line, f"$ {cmd}", expected, got)
        elif r.returncode != 0 and "..." in expected:
            self.fail(line, f"$ {cmd} ended with status {r.returncode}", expected, got)

    def console(self, start, body):
        cmds = [(start + k, x[2:]) for k, x in enumerate(body) if x.startswith("$ ")]
        for j, (line, cmd) in enumerate(cmds):
            end = cmds[j + 1][0] - start if j + 1 < len(cmds) else len(body)
            self.command(line, cmd, body[line - start + 1:end])

    def python(self, start, body, expected):
        r = subprocess.run(["/usr/bin/python3", "-"], input="\n".join(body) + "\n", cwd=self.cwd, env=self.env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        got = r.stdout.splitlines()
        if r.returncode != 0 or not matches(expected, got):
            self.fail(start, "the python example", expected, got)


def main(argv):
    slow = "--slow" in argv
    argv = [a for a in argv if a != "--slow"]
    if "--" not in argv:
        sys.exit(__doc__)
    k = argv.index("--")
    bindirs, docs = argv[:k], argv[k + 1:]
    env = dict(os.environ, PATH=os.pathsep.join([os.path.abspath(b) for b in bindirs] + [os.environ["PATH"]]),
               LC_ALL="C.UTF-8")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    failures, examples = 0, 0
    for doc in docs:
        r = Runner(doc, env)
        bs = blocks(doc)
        for j, (info, start, body) in enumerate(bs):
            if info == "console" or (info == "console slow" and slow):
                r.console(start, body)
                examples += 1
            elif info.startswith("text file "):
                with open(os.path.join(r.cwd, info[len("text file "):].strip()), "w", encoding="utf-8") as f:
                    f.write("".join(x + "\n" for x in body))
            elif info == "python":
                following = bs[j + 1] if j + 1 < len(bs) else None
                expected = following[2] if following and following[0] == "text" else []
                r.python(start, body, expected)
                examples += 1
        failures += r.failures
        r.tmp.cleanup()
    print(f"docexamples: {examples} examples in {len(docs)} documents, {failures} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
