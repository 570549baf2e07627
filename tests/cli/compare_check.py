#!/usr/bin/env python3
"""Catalogues a small tree, changes it in one way per case, and checks that
listwright --compare reports each change as what it is (JSON report read with Python's
json), with diff's exit statuses; catalogues cut short, of a newer format or hostile are
refused with exit 2.   usage: compare_check.py LISTWRIGHT"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile

listwright = sys.argv[1]
failures = []
SECOND = 10**9


def make_base(tree):
    # Zulu.txt collates after the others but sorts first by bytes: the merge must not care.
    files = {b'a.txt': b'alpha', b'b.txt': b'bravo', b'Zulu.txt': b'zulu', 'café.txt'.encode(): b'cafe',
             b'sub/c.txt': b'charlie', b'sub/deep/d.txt': b'delta', b'other/e.txt': b'echo'}
    for rel, data in files.items():
        path = os.path.join(tree.encode(), rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
        os.utime(path, ns=(1_600_000_000 * SECOND, 1_600_000_000 * SECOND + 250))
    # A time past what 64 bits of nanoseconds hold (year 3000) reads back all the same.
    os.utime(os.path.join(tree, 'other/e.txt'), ns=(0, 32_503_680_000 * SECOND + 1))


def p(tree, rel):
    return os.path.join(tree.encode(), rel.encode() if isinstance(rel, str) else rel)


def keep_time(path, action):
    info = os.stat(path)
    action()
    os.utime(path, ns=(info.st_atime_ns, info.st_mtime_ns))


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def path_of(line, field='path'):
    if field + 'Bytes' in line:
        return base64.b64decode(line[field + 'Bytes'])
    return line[field].encode()


def compare(catalogue, folder=None, report=None):
    command = [listwright, '--compare', catalogue, '--quiet']
    if folder:
        command.append(folder)
    if report:
        command += ['-o', report]
    return subprocess.run(command, capture_output=True)


# name, change to the tree, the differences expected as (kind, what, path[, toPath]).
cases = [
    ('unchanged', lambda t: None, set()),
    ('truncated', lambda t: os.truncate(p(t, 'a.txt'), 2), {('changed', 'file', b'a.txt')}),
    ('added', lambda t: write(p(t, 'sub/new.txt'), b'new'), {('added', 'file', b'sub/new.txt')}),
    ('removed', lambda t: os.remove(p(t, 'b.txt')), {('removed', 'file', b'b.txt')}),
    ('renamed', lambda t: os.rename(p(t, 'b.txt'), p(t, 'b2.txt')),
     {('removed', 'file', b'b.txt'), ('added', 'file', b'b2.txt')}),
    ('folder moved', lambda t: os.rename(p(t, 'sub/deep'), p(t, 'other/deep')),
     {('removed', 'folder', b'sub/deep/'), ('removed', 'file', b'sub/deep/d.txt'),
      ('added', 'folder', b'other/deep/'), ('added', 'file', b'other/deep/d.txt')}),
    ('name in another encoding', lambda t: os.rename(p(t, 'café.txt'), p(t, b'caf\xe9.txt')),
     {('removed', 'file', 'café.txt'.encode()), ('added', 'file', b'caf\xe9.txt')}),
    ('time changed only', lambda t: os.utime(p(t, 'sub/c.txt'), ns=(0, 1_700_000_000 * SECOND)),
     {('changed', 'file', b'sub/c.txt')}),
    ('time changed by a nanosecond', lambda t: os.utime(p(t, 'a.txt'), ns=(0, 1_600_000_000 * SECOND + 251)),
     {('changed', 'file', b'a.txt')}),
    # Same size, same time, other bytes: without hashes on both sides this is not seen; the
    # hash listing is what tells it.
    ('byte changed, time kept, no hashes', lambda t: keep_time(p(t, 'a.txt'), lambda: write(p(t, 'a.txt'), b'alphA')),
     set()),
    ('byte changed, time kept, hashed', lambda t: keep_time(p(t, 'a.txt'), lambda: write(p(t, 'a.txt'), b'alphA')),
     {('changed', 'file', b'a.txt')}, ['--hash', 'sha256']),
    # With hashes a rename is a move: the same content left one name and came back under another.
    ('renamed, hashed', lambda t: os.rename(p(t, 'b.txt'), p(t, 'b2.txt')),
     {('moved', 'file', b'b.txt', b'b2.txt')}, ['--hash', 'sha256']),
    ('unchanged, hashed', lambda t: None, set(), ['--hash', 'sha256']),
]

with tempfile.TemporaryDirectory() as scratch:
    for name, change, expected, *options in cases:
        tree = os.path.join(scratch, 'tree')
        shutil.rmtree(tree, ignore_errors=True)
        make_base(tree)
        catalogue = os.path.join(scratch, 'catalogue.json')
        subprocess.run([listwright, tree, '-o', catalogue, '--quiet', *(options[0] if options else [])], check=True)
        change(tree)
        report = os.path.join(scratch, 'report.json')
        result = compare(catalogue, report=report)
        with open(report, 'rb') as f:
            lines = [json.loads(line) for line in f.read().decode('utf-8').splitlines()]
        seen = set()
        for line in lines[1:-1]:
            entry = (line['kind'], line['what'], path_of(line))
            seen.add(entry + ((path_of(line, 'toPath'),) if line['kind'] == 'moved' else ()))
        want_status = 1 if expected else 0
        if seen != expected or result.returncode != want_status or lines[-1]['differs'] != bool(expected):
            failures.append(f'{name}: exit {result.returncode} (want {want_status}), {seen} != {expected}, '
                            f'stderr {result.stderr!r}')
        # The short report on standard output says the same, one line per change, and a summary.
        text = compare(catalogue)
        summary = text.stdout.decode('utf-8').splitlines()[-1] if text.stdout else ''
        if text.returncode != want_status or (not expected) != (summary == 'no differences from the catalogue'):
            failures.append(f'{name}: text report exit {text.returncode}, last line {summary!r}')

    # The catalogue's folder by default; another folder when given: a copy is the same tree.
    tree = os.path.join(scratch, 'tree')
    shutil.rmtree(tree)
    make_base(tree)
    catalogue = os.path.join(scratch, 'catalogue.json')
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet'], check=True)
    copy = os.path.join(scratch, 'copy')
    shutil.copytree(tree, copy)  # copy2 keeps the times to the nanosecond
    if compare(catalogue, folder=copy).returncode != 0:
        failures.append('a copy of the tree does not compare equal')

    # A catalogue listed with options compares with them: a listing of *.txt files only does
    # not report the files it never listed.
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet', '--include', '*.txt', '--no-subdirs'], check=True)
    write(p(tree, 'sub/unlisted.txt'), b'x')
    write(p(tree, 'image.jpg'), b'x')
    if compare(catalogue).returncode != 0:
        failures.append('the catalogue\'s own options were not used')

    # Catalogues that cannot be used: exit 2 and a message, never a report.
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet'], check=True)
    with open(catalogue, 'rb') as f:
        whole = f.read()
    run_line, rest = whole.split(b'\n', 1)
    bad = {
        'cut inside a line': whole[:len(whole) // 2],
        'cut at a line end, no totals': whole[:whole.rfind(b'\n', 0, len(whole) - 1) + 1],
        'a newer format': whole.replace(b'"format":2', b'"format":3', 1),
        'no catalogue': b'{"kind":"run","program":"other"}\n',
        'empty': b'',
        'not JSON': run_line + b'\n{"kind":"folder","path":""\n' + rest,
        'a folder outside the start folder': run_line + b'\n{"kind":"folder","path":"../"}\n'
                                             b'{"kind":"folderEnd","path":"../","files":0,"bytes":0}\n' + rest,
        'a file name with a slash': whole.replace(b'"name":"a.txt"', b'"name":"../a.txt"', 1),
        'a size that is no whole number': whole.replace(b'"size":5,', b'"size":5.5,', 1),
        'a line too long': run_line + b'\n' + b' ' * (2 << 20) + b'\n' + rest,
    }
    for name, data in bad.items():
        broken = os.path.join(scratch, 'broken.json')
        write(broken, data)
        result = compare(broken)
        if result.returncode != 2 or result.stdout or not result.stderr:
            failures.append(f'{name}: exit {result.returncode}, stdout {result.stdout[:80]!r}, stderr {result.stderr!r}')

for failure in failures:
    print('FAIL:', failure)
print('all compare checks passed' if not failures else f'{len(failures)} failures')
sys.exit(1 if failures else 0)
