#!/usr/bin/env python3
"""Catalogues a small tree (with hashes), changes it in one way per case, and checks that
listwright --compare reports each change as what it is, with the facts that changed named
(JSON report read with Python's json, every line checked against the report's schema with
jsonschema), with diff's exit statuses; catalogues cut short, of a newer format, hostile or
inconsistent are refused with exit 2 and a message naming the line.
usage: compare_check.py LISTWRIGHT REPORT_SCHEMA"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_support import FIXED, SECOND, Report, exact, p, pin_folder_times, write  # noqa: E402

listwright = sys.argv[1]
reports = Report(listwright, sys.argv[2])
failures = []


def make_base(tree):
    # Zulu.txt collates after the others but sorts first by bytes: the merge must not care.
    files = {b'a.txt': b'alpha', b'b.txt': b'bravo', b'Zulu.txt': b'zulu', 'café.txt'.encode(): b'cafe',
             b'sub/c.txt': b'charlie', b'sub/deep/d.txt': b'delta', b'other/e.txt': b'echo', b'.hid/h.txt': b'hotel',
             b'empty': b''}
    for rel, data in files.items():
        path = os.path.join(tree.encode(), rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write(path, data)
        os.utime(path, ns=(FIXED, FIXED))
    # A time past what 64 bits of nanoseconds hold (year 3000) reads back all the same.
    os.utime(os.path.join(tree, 'other/e.txt'), ns=(0, 32_503_680_000 * SECOND + 1))
    os.symlink('a.txt', p(tree, 'to-a'))
    os.symlink('sub', p(tree, 'to-sub'))
    for link in ('to-a', 'to-sub'):
        os.utime(p(tree, link), ns=(FIXED, FIXED), follow_symlinks=False)
    pin_folder_times(tree)


def keep_time(path, action):
    info = os.stat(path)
    action()
    os.utime(path, ns=(info.st_atime_ns, info.st_mtime_ns))


def relink(tree, link, target):
    os.remove(p(tree, link))
    os.symlink(target, p(tree, link))
    os.utime(p(tree, link), ns=(FIXED, FIXED), follow_symlinks=False)


def replace_link_by_copy(tree):
    os.remove(p(tree, 'to-a'))
    shutil.copy2(p(tree, 'a.txt'), p(tree, 'to-a'))


def file_to_folder(tree):
    os.remove(p(tree, 'b.txt'))
    os.mkdir(p(tree, 'b.txt'))


def fifo_added(tree):
    os.mkfifo(p(tree, 'pipe'))


# name, change to the tree, the differences expected as (kind, what, path, facts named or
# toPath), options for the catalogue. A difference's facts must be exactly those given.
H = ['--hash', 'sha256']
cases = [
    ('unchanged', lambda t: None, set(), H),
    ('unchanged, no hashes', lambda t: None, set(), []),
    ('content changed, size and time kept', lambda t: keep_time(p(t, 'a.txt'), lambda: write(p(t, 'a.txt'), b'alphA')),
     {('changed', 'file', b'a.txt', frozenset({'sha256'}))}, H),
    # Without hashes on both sides the same change cannot be seen.
    ('content changed, time kept, no hashes', lambda t: keep_time(p(t, 'a.txt'), lambda: write(p(t, 'a.txt'), b'alphA')),
     set(), []),
    ('size', lambda t: keep_time(p(t, 'a.txt'), lambda: os.truncate(p(t, 'a.txt'), 2)),
     {('changed', 'file', b'a.txt', frozenset({'size', 'sha256'}))}, H),
    ('time', lambda t: os.utime(p(t, 'sub/c.txt'), ns=(0, 1_700_000_000 * SECOND)),
     {('changed', 'file', b'sub/c.txt', frozenset({'modifiedNs'}))}, H),
    ('time by a nanosecond', lambda t: os.utime(p(t, 'a.txt'), ns=(0, FIXED + 1)),
     {('changed', 'file', b'a.txt', frozenset({'modifiedNs'}))}, []),
    ('added', lambda t: write(p(t, 'sub/new.txt'), b'new'), {('added', 'file', b'sub/new.txt', None)}, H),
    ('removed', lambda t: os.remove(p(t, 'b.txt')), {('removed', 'file', b'b.txt', None)}, H),
    ('moved', lambda t: os.rename(p(t, 'b.txt'), p(t, 'sub/b2.txt')), {('moved', 'file', b'b.txt', b'sub/b2.txt')}, H),
    ('renamed, no hashes', lambda t: os.rename(p(t, 'b.txt'), p(t, 'b2.txt')),
     {('removed', 'file', b'b.txt', None), ('added', 'file', b'b2.txt', None)}, []),
    # Every empty file has the one hash of no bytes: that says nothing of a move.
    ('empty file renamed', lambda t: os.rename(p(t, 'empty'), p(t, 'empty2')),
     {('removed', 'file', b'empty', None), ('added', 'file', b'empty2', None)}, H),
    ('folder removed', lambda t: shutil.rmtree(p(t, 'sub/deep')),
     {('removed', 'folder', b'sub/deep/', None), ('removed', 'file', b'sub/deep/d.txt', None)}, H),
    ('empty folder added', lambda t: os.mkdir(p(t, 'new')), {('added', 'folder', b'new/', None)}, H),
    ('file replaced by a folder', file_to_folder,
     {('removed', 'file', b'b.txt', None), ('added', 'folder', b'b.txt/', None)}, H),
    ('change inside a hidden folder', lambda t: keep_time(p(t, '.hid/h.txt'), lambda: write(p(t, '.hid/h.txt'), b'HOTEL')),
     {('changed', 'file', b'.hid/h.txt', frozenset({'sha256'}))}, H),
    ('hidden folder removed', lambda t: shutil.rmtree(p(t, '.hid')),
     {('removed', 'folder', b'.hid/', None), ('removed', 'file', b'.hid/h.txt', None)}, H),
    ('link to a file retargeted', lambda t: relink(t, 'to-a', 'b.txt'),
     {('changed', 'file', b'to-a', frozenset({'linkTarget'}))}, H),
    ('link replaced by a copy of its target', replace_link_by_copy,
     {('changed', 'file', b'to-a', frozenset({'type', 'mode'}))}, H),
    ('link to a folder retargeted', lambda t: relink(t, 'to-sub', 'other'),
     {('changed', 'file', b'to-sub', frozenset({'linkTarget', 'size'}))}, H),
    ('link to a folder removed', lambda t: os.remove(p(t, 'to-sub')), {('removed', 'file', b'to-sub', None)}, H),
    ('mode', lambda t: os.chmod(p(t, 'a.txt'), 0o600), {('changed', 'file', b'a.txt', frozenset({'mode'}))}, H),
    ('owner', lambda t: os.chown(p(t, 'a.txt'), 65534, -1), {('changed', 'file', b'a.txt', frozenset({'uid'}))}, H),
    ('hard link added', lambda t: os.link(p(t, 'a.txt'), p(t, 'a-again.txt')),
     {('added', 'file', b'a-again.txt', None), ('changed', 'file', b'a.txt', frozenset({'links'}))}, H),
    ('FIFO added', fifo_added, {('added', 'file', b'pipe', None)}, H),
    ('name in another encoding', lambda t: os.rename(p(t, 'café.txt'), p(t, b'caf\xe9.txt')),
     {('removed', 'file', 'café.txt'.encode(), None), ('added', 'file', b'caf\xe9.txt', None)}, []),
]

with tempfile.TemporaryDirectory() as scratch:
    tree = os.path.join(scratch, 'tree')
    catalogue = os.path.join(scratch, 'catalogue.json')
    report = os.path.join(scratch, 'report.json')
    for name, change, expected, options in cases:
        shutil.rmtree(tree, ignore_errors=True)
        make_base(tree)
        subprocess.run([listwright, tree, '-o', catalogue, '--quiet', *options], check=True)
        change(tree)
        pin_folder_times(tree)
        result = reports.run(catalogue, report=report)
        lines = reports.lines(report, failures, name)
        seen = set()
        for line in lines[1:-1]:
            if line['kind'] == 'moved':
                detail = exact(line, 'toPath')
            elif line['kind'] == 'changed':
                detail = frozenset(change['fact'] for change in line['changes'])
            else:
                detail = None
            seen.add((line['kind'], line['what'], exact(line, 'path'), detail))
        want_status = 1 if expected else 0
        summary = lines[-1] if lines else {}
        if seen != expected or result.returncode != want_status or summary.get('differs') != bool(expected):
            failures.append(f'{name}: exit {result.returncode} (want {want_status}), {seen} != {expected}, '
                            f'stderr {result.stderr!r}')
        # The short report on standard output says the same, one line per change, and a summary.
        text = reports.run(catalogue)
        last = text.stdout.decode('utf-8').splitlines()[-1] if text.stdout else ''
        if text.returncode != want_status or (not expected) != (last == 'no differences from the catalogue'):
            failures.append(f'{name}: text report exit {text.returncode}, last line {last!r}')

    # A folder rename: folders and files counted apart, the files marked with their folder,
    # and the text report speaking for them with the folder's line.
    shutil.rmtree(tree)
    make_base(tree)
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet'], check=True)
    os.rename(p(tree, 'sub'), p(tree, 'renamed'))
    os.remove(p(tree, 'to-sub'))
    pin_folder_times(tree)
    reports.run(catalogue, report=report)
    lines = reports.lines(report, failures, 'folder renamed')
    summary = lines[-1]
    if summary['folders']['added'] != 2 or summary['folders']['removed'] != 2 or summary['files']['added'] != 2 \
            or summary['files']['removed'] != 3:
        failures.append(f'folder renamed: counts {summary}')
    unmarked = [line for line in lines[1:-1] if line['what'] == 'file' and line['kind'] != 'removed' and 'under' not in line]
    if unmarked or any(line.get('under') not in (None, 'sub/', 'renamed/') for line in lines[1:-1]):
        failures.append(f'folder renamed: entries not marked with their folder: {lines}')
    text = reports.run(catalogue).stdout.decode('utf-8').splitlines()
    if text[:-1] != ['added folder renamed/ (1 file, 7 bytes)', 'added folder renamed/deep/ (1 file, 5 bytes)',
                     'removed folder sub/ (1 file, 7 bytes)', 'removed folder sub/deep/ (1 file, 5 bytes)',
                     'removed file to-sub']:
        failures.append(f'folder renamed: text report {text}')

    # --content-only looks at size and hash alone; --ignore-added leaves out what is new;
    # --exclude leaves entries out of both sides.
    shutil.rmtree(tree)
    make_base(tree)
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet', *H], check=True)
    os.chmod(p(tree, 'a.txt'), 0o600)
    os.utime(p(tree, 'b.txt'), ns=(0, FIXED + SECOND))
    write(p(tree, 'new.txt'), b'new')
    os.remove(p(tree, 'Zulu.txt'))
    pin_folder_times(tree)
    for name, options, want in [('content only', ['--content-only'], {b'new.txt', b'Zulu.txt'}),
                                ('ignore added', ['--ignore-added'], {b'a.txt', b'b.txt', b'Zulu.txt'}),
                                ('exclude', ['--exclude', 'a.txt;Zulu*'], {b'b.txt', b'new.txt'}),
                                ('all three', ['--content-only', '--ignore-added', '--exclude', 'zulu.txt'], set())]:
        result = reports.run(catalogue, *options, report=report)
        seen = {exact(line, 'path') for line in reports.lines(report, failures, name)[1:-1]}
        if seen != want or result.returncode != (1 if want else 0):
            failures.append(f'{name}: exit {result.returncode}, {seen} != {want}')
    if reports.run(catalogue, '--sort', 'size').returncode != 2:
        failures.append('--compare took a listing option it cannot honour')

    # A catalogue sorted by size, descending, in German collation: the tree is listed in that
    # order (or, for a comparison, in none), but the comparison merges by name bytes, so
    # neither the sort nor the locale changes a line of what it reports.
    shutil.rmtree(tree)
    make_base(tree)
    for name, data in (('Äpfel.txt', b'apples'), ('apfel.txt', b'apple'), ('Bär.txt', b'bear!!!'), ('zebra.txt', b'z')):
        write(p(tree, name), data)
    pin_folder_times(tree)
    german = dict(os.environ, LC_ALL='de_DE.UTF-8')
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet', '--sort', 'size', '--descending', *H], env=german,
                   check=True)
    keep_time(p(tree, 'Äpfel.txt'), lambda: write(p(tree, 'Äpfel.txt'), b'APPLES'))
    os.remove(p(tree, 'b.txt'))
    write(p(tree, 'ähre.txt'), b'ear')
    pin_folder_times(tree)
    want = {('changed', 'Äpfel.txt'.encode()), ('removed', b'b.txt'), ('added', 'ähre.txt'.encode())}
    heard = {}
    for locale in ('de_DE.UTF-8', 'C.UTF-8'):
        env = dict(os.environ, LC_ALL=locale)
        result = reports.run(catalogue, report=report, env=env)
        lines = reports.lines(report, failures, f'sorted catalogue, {locale}')
        seen = {(line['kind'], exact(line, 'path')) for line in lines[1:-1]}
        if seen != want or result.returncode != 1:
            failures.append(f'sorted catalogue, {locale}: exit {result.returncode}, {seen} != {want}')
        heard[locale] = ([json.dumps(line, sort_keys=True) for line in lines[1:]], reports.run(catalogue, env=env).stdout)
    if heard['de_DE.UTF-8'] != heard['C.UTF-8']:
        failures.append(f'sorted catalogue: the reports differ by locale: {heard}')

    # The catalogue's folder by default; another folder when given: a copy is the same tree.
    shutil.rmtree(tree)
    make_base(tree)
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet'], check=True)
    copy = os.path.join(scratch, 'copy')
    subprocess.run(['cp', '-a', tree, copy], check=True)  # keeps times to the nanosecond, links as links
    if reports.run(catalogue, folder=copy).returncode != 0:
        failures.append('a copy of the tree does not compare equal')

    # A catalogue listed with options compares with them: a listing of *.txt files only does
    # not report the files it never listed.
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet', '--include', '*.txt', '--no-subdirs'], check=True)
    write(p(tree, 'sub/unlisted.txt'), b'x')
    write(p(tree, 'image.jpg'), b'x')
    pin_folder_times(tree)
    if reports.run(catalogue).returncode != 0:
        failures.append('the catalogue\'s own options were not used')

    # Names that differ only in bytes that cannot be shown print differently, escaped as the
    # listing's own messages are; a backslash is doubled.
    shutil.rmtree(tree)
    os.makedirs(tree)
    pin_folder_times(tree)
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet'], check=True)
    for name in (b'x\x1b]0;PWNED\x07', b'x\\x1b]0;PWNED\\x07', b'x\xff', b'x\xfe', b'line\nbreak'):
        write(p(tree, name), b'')
    pin_folder_times(tree)
    text = reports.run(catalogue).stdout
    want = [rb'added file line\x0abreak', rb'added file x\x1b]0;PWNED\x07', rb'added file x\\x1b]0;PWNED\\x07',
            rb'added file x\xfe', rb'added file x\xff']
    if text.splitlines()[:-1] != want:
        failures.append(f'escaped names: {text!r}')

    # Catalogues that cannot be used: exit 2 and a message naming the line, never a report.
    shutil.rmtree(tree)
    make_base(tree)
    subprocess.run([listwright, tree, '-o', catalogue, '--quiet'], check=True)
    with open(catalogue, 'rb') as f:
        whole = f.read()
    run_line, rest = whole.split(b'\n', 1)
    file_line = next(line for line in whole.split(b'\n') if b'"name":"a.txt"' in line)
    bad = {
        'cut inside a line': (whole[:len(whole) // 2], None),
        'cut at a line end, no totals': (whole[:whole.rfind(b'\n', 0, len(whole) - 1) + 1], None),
        'a newer format': (whole.replace(b'"format":2', b'"format":3', 1), None),
        'no catalogue': (b'{"kind":"run","program":"other"}\n', b'line 1'),
        'empty': (b'', None),
        'not JSON': (run_line + b'\n{"kind":"folder","path":""\n' + rest, b'line 2'),
        'a folder outside the start folder': (run_line + b'\n{"kind":"folder","path":"../"}\n'
                                              b'{"kind":"folderEnd","path":"../","files":0,"bytes":0}\n' + rest, b'line 2'),
        'a file name with a slash': (whole.replace(b'"name":"a.txt"', b'"name":"../a.txt"', 1), b'line '),
        'a size that is no whole number': (whole.replace(b'"size":5,', b'"size":5.5,', 1), b'line '),
        'a file listed twice': (whole.replace(file_line + b'\n', file_line + b'\n' + file_line + b'\n', 1), b'line '),
        'an unknown type': (whole.replace(file_line, file_line.replace(b'"type":"file"', b'"type":"x\\nno differences"')),
                            b'line '),
        'a hostile type': (whole.replace(file_line, file_line.replace(b'"type":"file"', b'"type":"\\u001b]0;PWNED\\u0007"')),
                           b'line '),
        'no type': (whole.replace(file_line, file_line.replace(b'"type":"file",', b'')), b'line '),
        'no size': (whole.replace(file_line, file_line.replace(b'"size":5,', b'')), b'line '),
        'a folder end without counts': (whole.replace(b',"files":', b',"filez":', 1), b'line '),
    }
    for name, (data, must_say) in bad.items():
        broken = os.path.join(scratch, 'broken.json')
        write(broken, data)
        result = reports.run(broken)
        said_line = must_say is None or must_say in result.stderr
        if result.returncode != 2 or result.stdout or not result.stderr or not said_line or b'\x1b' in result.stderr:
            failures.append(f'{name}: exit {result.returncode}, stdout {result.stdout[:80]!r}, stderr {result.stderr!r}')

    # What the writer can make, the reader takes: a line of more than a megabyte (a deep
    # folder of long names), and byte counts past 2^64, compared exactly.
    deep = '/'.join(['n' * 255] * 4200) + '/'
    big = str(2**65 + 7).encode()
    odd = (run_line + b'\n{"kind":"folder","path":""}\n{"kind":"folderEnd","path":"","files":0,"bytes":0}\n'
           b'{"kind":"folder","path":"' + deep.encode() + b'"}\n'
           b'{"kind":"folderEnd","path":"' + deep.encode() + b'","files":1,"bytes":' + big + b'}\n'
           b'{"kind":"totals","folders":2,"files":1,"bytes":' + big + b',"readErrors":0,"unreadFolders":0}\n')
    empty_tree = os.path.join(scratch, 'empty')
    os.makedirs(empty_tree)
    write(catalogue, odd)
    result = reports.run(catalogue, folder=empty_tree, report=report)
    lines = reports.lines(report, failures, 'long line')
    removed = [line for line in lines if line.get('kind') == 'removed']
    if result.returncode != 1 or len(removed) != 1 or removed[0]['bytes'] != 2**65 + 7 or removed[0]['path'] != deep:
        failures.append(f'long line and big counts: exit {result.returncode}, stderr {result.stderr[:200]!r}')

for failure in failures:
    print('FAIL:', failure)
print('all compare checks passed' if not failures else f'{len(failures)} failures')
sys.exit(1 if failures else 0)
