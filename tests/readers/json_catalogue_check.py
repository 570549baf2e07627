#!/usr/bin/env python3
"""Lists trees of its own as JSON catalogues, checks every line against the catalogue's
schema with jsonschema, and compares every file's fields with os.stat/os.lstat of the
same tree: size, mode, times to the nanosecond, attributes, names as exact bytes.
usage: json_catalogue_check.py LISTWRIGHT SCHEMA FIXTURES"""
import base64
import json
import os
import shutil
import stat
import struct
import hashlib
import subprocess
import sys
import tempfile
import time

import jsonschema

listwright, schema_path, fixtures = sys.argv[1], sys.argv[2], sys.argv[3]
with open(schema_path, encoding='utf-8') as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

# A zone with summer time, written as a rule so that it needs no time zone database: the
# offsets the catalogue writes are checked against Python's own reading of the same rule.
ZONE = 'EST5EDT,M3.2.0,M11.1.0'
os.environ['TZ'] = ZONE
time.tzset()

failures = []


def fail(message):
    failures.append(message)


def iso_local(seconds):
    t = time.localtime(seconds)
    offset = t.tm_gmtoff // 60
    sign = '-' if offset < 0 else '+'
    return (f'{t.tm_year:04d}-{t.tm_mon:02d}-{t.tm_mday:02d}T{t.tm_hour:02d}:{t.tm_min:02d}:{t.tm_sec:02d}'
            f'{sign}{abs(offset) // 60:02d}:{abs(offset) % 60:02d}')


def text_of(entry, field):
    """The exact bytes of a path or name: from base64 where the catalogue keeps them so."""
    if field + 'Bytes' in entry:
        raw = base64.b64decode(entry[field + 'Bytes'], validate=True)
        if entry[field] != raw.decode('utf-8', errors='replace'):
            fail(f'{field} {entry[field]!r} is not the readable form of {raw!r}')
        return raw
    return entry[field].encode('utf-8')


def catalogue(tree, extra=(), check=True):
    out = os.path.join(os.path.dirname(tree), 'out.json')
    result = subprocess.run([listwright, tree, '-o', out, '--quiet', *extra], env=dict(os.environ, TZ=ZONE))
    if check and result.returncode != 0:
        fail(f'exit status {result.returncode} for {extra}')
    with open(out, 'rb') as f:
        data = f.read()
    if not data.endswith(b'\n'):
        fail('the catalogue does not end with a line break')
    lines = []
    for number, raw in enumerate(data.split(b'\n')[:-1], 1):
        try:
            line = json.loads(raw.decode('utf-8'))  # strict UTF-8: a stray byte fails here
        except ValueError as error:
            fail(f'line {number} is no JSON: {error}: {raw[:120]!r}')
            continue
        for error in validator.iter_errors(line):
            fail(f'line {number} ({line.get("kind")}) against the schema: {error.message}')
        lines.append(line)
    return lines


def expected_entries(tree):
    """What an independent walk finds: every entry that is no folder and no link to one,
    with the facts of a link's target (a dangling link's own)."""
    folders, files = set(), {}
    for root, dirs, names in os.walk(tree.encode()):
        rel_root = os.path.relpath(root, tree.encode())
        rel_root = b'' if rel_root == b'.' else rel_root + b'/'
        folders.add(rel_root)
        for name in dirs + names:
            path = os.path.join(root, name)
            try:
                info = os.stat(path)
            except FileNotFoundError:
                info = os.lstat(path)
            if stat.S_ISDIR(info.st_mode):
                continue
            files[rel_root + name] = info
    return folders, files


def content_digest(tree, path):
    """hashlib's SHA-256 of what a path holds, when it names a regular file (through a link)."""
    full = os.path.join(tree.encode(), path)
    try:
        if not stat.S_ISREG(os.stat(full).st_mode):
            return None
    except FileNotFoundError:
        return None
    digest = hashlib.sha256()
    with open(full, 'rb') as f:
        for chunk in iter(lambda: f.read(1 << 20), b''):
            digest.update(chunk)
    return digest.hexdigest()


def check_listing(tree, lines, with_atime=True, hashed=False):
    folders, files = expected_entries(tree)
    kinds = [line['kind'] for line in lines]
    if not kinds or kinds[0] != 'run' or kinds[-1] != 'totals':
        fail(f'first and last kinds {kinds[:1]} {kinds[-1:]}')
        return
    run = lines[0]
    if text_of(run, 'startFolder') != os.path.realpath(tree).encode() + b'/':
        fail(f'start folder {run["startFolder"]!r}')
    if run['format'] != 1 or run['program'] != 'listwright':
        fail(f'run line {run}')

    seen_folders, seen_files = set(), {}
    current, counted, folder_files, folder_bytes = None, 0, 0, 0
    for line in lines[1:-1]:
        kind = line['kind']
        if kind == 'folder':
            if current is not None:
                fail(f'folder {line["path"]!r} begins inside {current!r}')
            current, folder_files, folder_bytes = text_of(line, 'path'), 0, 0
            seen_folders.add(current)
        elif kind == 'file':
            path = text_of(line, 'path')
            if current is None or path != current + text_of(line, 'name'):
                fail(f'file {path!r} outside its folder {current!r}')
            seen_files[path] = line
            folder_files += 1
            folder_bytes += line['size']
        elif kind == 'folderEnd':
            if text_of(line, 'path') != current or (line['files'], line['bytes']) != (folder_files, folder_bytes):
                fail(f'folder end {line} after {folder_files} files of {folder_bytes} bytes in {current!r}')
            counted += 1
            current = None
    totals = lines[-1]
    want_totals = (len(folders), len(files), sum(i.st_size for i in files.values()), 0, 0)
    got_totals = (totals['folders'], totals['files'], totals['bytes'], totals['readErrors'], totals['unreadFolders'])
    if got_totals != want_totals or counted != len(folders):
        fail(f'totals {got_totals} ({counted} folder ends), expected {want_totals}')
    if seen_folders != folders:
        fail(f'folders differ: {seen_folders ^ folders}')
    if set(seen_files) != set(files):
        fail(f'files differ: {set(seen_files) ^ set(files)}')

    for path, line in seen_files.items():
        info = files.get(path)
        if info is None:
            continue
        got = {'size': line['size'], 'mode': line['mode'], 'modifiedNs': line['modifiedNs'],
               'modified': line['modified'], 'readOnly': line['attributes']['readOnly'],
               'hidden': line['attributes']['hidden']}
        want = {'size': info.st_size, 'mode': info.st_mode, 'modifiedNs': info.st_mtime_ns,
                'modified': iso_local(info.st_mtime_ns // 10**9), 'readOnly': not info.st_mode & stat.S_IWUSR,
                'hidden': os.path.basename(path).startswith(b'.')}
        if with_atime:
            got['accessedNs'], want['accessedNs'] = line['accessedNs'], info.st_atime_ns
        kind = {stat.S_IFREG: 'file', stat.S_IFIFO: 'fifo', stat.S_IFLNK: 'link'}.get(stat.S_IFMT(info.st_mode))
        got['type'], want['type'] = line['type'], kind
        # Every regular file's digest, nothing for a FIFO or a dangling link, and no note
        # on a tree that stood still.
        got['sha256'], want['sha256'] = line.get('sha256'), content_digest(tree, path) if hashed else None
        got['hashNote'], want['hashNote'] = line.get('hashNote'), None
        if got != want:
            fail(f'{path!r}: {got} != {want}')


def make_tree(scratch, name='tree', huge=True):
    """The tree every listing reads; `huge` adds a 5 GiB sparse file, for sizes beyond 32 bits
    (left out where contents are read: hashing it would read 5 GiB of zeros twice)."""
    tree = os.path.join(scratch, name)
    layout = {
        b'plain.txt': 10,
        b'quote " backslash \\ tab\t.txt': 3,
        b'line\nbreak and \x01 control': 4,
        'Müller Ærø 写真 🎵.jpg'.encode(): 5,
        b'latin1-caf\xe9.txt': 6,          # no UTF-8: kept as bytes
        b'half-\xe2\x82.txt': 7,           # a cut sequence
        b'.hidden': 1,
        b'empty': 0,
        b'sub/one.dat': 100,
        b'sub/deeper/two.dat': 200,
        b'sub/deeper/deepest/three.dat': 300,
        b'odd-\xff\xfe/inside.txt': 8,      # a folder whose name is no UTF-8
    }
    os.makedirs(tree)
    for rel, size in layout.items():
        path = os.path.join(tree.encode(), rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(b'x' * size)
    for empty in (b'empty folder', b'sub/empty too'):
        os.makedirs(os.path.join(tree.encode(), empty))
    if huge:
        # 5 GiB that take no room: sizes beyond 32 bits.
        with open(os.path.join(tree, 'sparse.bin'), 'wb') as f:
            f.truncate(5 * 2**30 + 3)
    os.symlink('plain.txt', os.path.join(tree, 'link to plain'))
    os.symlink('nowhere', os.path.join(tree, 'dangling link'))
    os.symlink('sub', os.path.join(tree, 'link to sub'))
    os.mkfifo(os.path.join(tree, 'pipe'))
    os.chmod(os.path.join(tree, 'plain.txt'), 0o444)
    # Times with nanoseconds, either side of the summer-time change, before the epoch, far on.
    times = {b'plain.txt': 1_700_000_000_123_456_789, b'sub/one.dat': 1_690_000_000_000_000_001,
             b'empty': -86_400 * 365 * 10 * 10**9 + 5, b'sub/deeper/two.dat': 4_102_444_800 * 10**9 + 999_999_999,
             b'latin1-caf\xe9.txt': 946_684_799 * 10**9}
    for rel, ns in times.items():
        os.utime(os.path.join(tree.encode(), rel), ns=(ns - 10**9 * 3600, ns), follow_symlinks=False)
    return tree


with tempfile.TemporaryDirectory() as scratch:
    tree = make_tree(scratch)
    check_listing(tree, catalogue(tree))
    # With content hashes: each regular file's digest equals hashlib's (reading the files
    # moves their access times, so those are left out), on the same tree without its 5 GiB.
    small = make_tree(scratch, 'small tree', huge=False)
    check_listing(small, catalogue(small, ['--hash', 'sha256']), with_atime=False, hashed=True)
    # Sorted by size, largest first, with types and created times asked for: the same facts
    # (the type lookup reads the files, so their access times move after they were listed).
    check_listing(tree, catalogue(tree, ['--sort', 'size', '--descending', '--columns', 'long,type,size,date',
                                         '--date-kind', 'created']), with_atime=False)

    # Directories only: a folder and its end per folder, with its files counted, no file lines.
    lines = catalogue(tree, ['--dirs-only'])
    folders, files = expected_entries(tree)
    want = {folder: (0, 0) for folder in folders}
    for path, info in files.items():
        folder = path[:path.rfind(b'/') + 1]
        count, size = want[folder]
        want[folder] = (count + 1, size + info.st_size)
    got = {text_of(line, 'path'): (line['files'], line['bytes']) for line in lines if line['kind'] == 'folderEnd'}
    if got != want or any(line['kind'] == 'file' for line in lines):
        fail(f'directories only: {got} != {want}')

    # Options recorded as the run used them, dates as ISO days whatever the locale.
    run = catalogue(tree, ['--include', '*.txt', '--from', '2001-02-03', '--no-hidden'], check=False)[0]
    options = run['options']
    if (options.get('IncludeFiles'), options.get('FromDate'), options.get('Hidden')) != ('*.txt', '2001-02-03', False):
        fail(f'options {options}')

    # Details: each reader's facts as typed fields, checked against the files' own headers.
    details = os.path.join(scratch, 'details')
    os.makedirs(details)
    shutil.copy(os.path.join(fixtures, 'mp3', 'tag_v24_utf8.mp3'), details)
    shutil.copy(os.path.join(fixtures, 'image', 'phys_150dpi.png'), details)
    lines = catalogue(details, ['--details', 'mp3,image'])
    check_listing(details, lines, with_atime=False)
    by_name = {line['name']: line for line in lines if line['kind'] == 'file'}
    mp3 = by_name.get('tag_v24_utf8.mp3', {}).get('details', {}).get('mp3')
    # The tag's texts as eyeD3 wrote them; 2.16 s as ffprobe measured it, in whole seconds.
    if mp3 != {'artist': 'Дмитрий Ёлкин & Zoÿ', 'album': '日本の歌', 'title': 'Ελληνικά ♫ 🎵', 'durationSeconds': 2}:
        fail(f'mp3 details {mp3}')
    with open(os.path.join(details, 'phys_150dpi.png'), 'rb') as f:
        width, height = struct.unpack('>II', f.read(24)[16:24])
    image = by_name.get('phys_150dpi.png', {}).get('details', {}).get('image', {})
    if (image.get('width'), image.get('height'), image.get('dpi')) != (width, height, 150):
        fail(f'image details {image}, header says {width}x{height}')

for failure in failures:
    print('FAIL:', failure)
print('all catalogue checks passed' if not failures else f'{len(failures)} failures')
sys.exit(1 if failures else 0)
