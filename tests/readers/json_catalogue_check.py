#!/usr/bin/env python3
"""Lists trees of its own as JSON catalogues, checks every line against the catalogue's
schema with jsonschema, and compares every entry's fields with os.lstat, os.readlink, pwd
and grp of the same tree: size, mode, times to the nanosecond, attributes, owner and group,
link count, link target and what it leads to, device numbers, names as exact bytes; and a
folder that cannot be read, listed as a user who may not, marked so.
usage: json_catalogue_check.py LISTWRIGHT SCHEMA FIXTURES"""
import base64
import errno
import grp
import json
import os
import pwd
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


def catalogue(tree, extra=(), check=True, as_user=()):
    out = os.path.join(os.path.dirname(tree), 'out.json')
    result = subprocess.run([*as_user, listwright, tree, '-o', out, '--quiet', *extra], env=dict(os.environ, TZ=ZONE),
                            stderr=subprocess.DEVNULL if not check else None)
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
    """What an independent walk finds: every folder, hidden ones included, and every other
    entry with its own facts, a link (to a folder too) as itself."""
    folders, files = set(), {}
    for root, dirs, names in os.walk(tree.encode()):
        rel_root = os.path.relpath(root, tree.encode())
        rel_root = b'' if rel_root == b'.' else rel_root + b'/'
        folders.add(rel_root)
        for name in dirs + names:
            info = os.lstat(os.path.join(root, name))
            if not stat.S_ISDIR(info.st_mode):
                files[rel_root + name] = info
    return folders, files


TYPES = {stat.S_IFREG: 'file', stat.S_IFDIR: 'folder', stat.S_IFLNK: 'link', stat.S_IFIFO: 'fifo',
         stat.S_IFSOCK: 'socket', stat.S_IFCHR: 'charDevice', stat.S_IFBLK: 'blockDevice'}


def owner_fields(info):
    """uid and gid with the names the system gives them, where it knows them."""
    fields = {'uid': info.st_uid, 'gid': info.st_gid}
    try:
        fields['owner'] = pwd.getpwuid(info.st_uid).pw_name
    except KeyError:
        pass
    try:
        fields['group'] = grp.getgrgid(info.st_gid).gr_name
    except KeyError:
        pass
    return fields


def content_digest(tree, path):
    """hashlib's SHA-256 of what a path holds, when it is a regular file (a link never is)."""
    full = os.path.join(tree.encode(), path)
    if not stat.S_ISREG(os.lstat(full).st_mode):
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
    if run['format'] != 2 or run['program'] != 'listwright':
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
            info = os.lstat(os.path.join(tree.encode(), current))
            got = {key: line.get(key) for key in ('mode', 'uid', 'gid', 'owner', 'group', 'modifiedNs', 'modified', 'unread')}
            want = {'mode': info.st_mode, 'modifiedNs': info.st_mtime_ns, 'modified': iso_local(info.st_mtime_ns // 10**9),
                    'owner': None, 'group': None, 'unread': None, **owner_fields(info)}
            if got != want:
                fail(f'folder {current!r}: {got} != {want}')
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
        got['type'], want['type'] = line['type'], TYPES.get(stat.S_IFMT(info.st_mode), 'other')
        got['links'], want['links'] = line.get('links'), info.st_nlink
        for key, value in owner_fields(info).items():
            want[key] = value
        for key in ('uid', 'gid', 'owner', 'group'):
            got[key] = line.get(key)
            want.setdefault(key, None)
        full = os.path.join(tree.encode(), path)
        got['linkTarget'] = text_of(line, 'linkTarget') if 'linkTarget' in line else None
        got['targetType'] = line.get('targetType')
        want['linkTarget'], want['targetType'] = None, None
        if stat.S_ISLNK(info.st_mode):
            want['linkTarget'] = os.readlink(full)
            try:
                want['targetType'] = TYPES.get(stat.S_IFMT(os.stat(full).st_mode), 'other')
            except FileNotFoundError:
                want['targetType'] = 'missing'
        got['device'] = (line.get('deviceMajor'), line.get('deviceMinor'))
        want['device'] = (None, None)
        if stat.S_ISCHR(info.st_mode) or stat.S_ISBLK(info.st_mode):
            want['device'] = (os.major(info.st_rdev), os.minor(info.st_rdev))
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
        b'.config/settings': 2,            # a hidden folder: walked like any other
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
    os.symlink(b'caf\xe9', os.path.join(tree.encode(), b'link to no UTF-8'))
    os.mkfifo(os.path.join(tree, 'pipe'))
    os.link(os.path.join(tree, 'sub', 'one.dat'), os.path.join(tree, 'hard link to one.dat'))
    if os.geteuid() == 0:
        # A device, and an owner and group that no name stands for.
        os.mknod(os.path.join(tree, 'null device'), 0o600 | stat.S_IFCHR, os.makedev(1, 3))
        os.chown(os.path.join(tree, 'empty'), 4_000_000, 4_000_001)
        os.chown(os.path.join(tree, 'sub'), 4_000_000, 4_000_001)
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

    # Without hidden files, nothing whose name or folder begins with "." is there: the hidden
    # folder is left out with its files.
    lines = catalogue(tree, ['--no-hidden'])
    hidden = [line['path'] for line in lines[1:-1] if any(part.startswith('.') for part in line['path'].split('/'))]
    if hidden or not any(line.get('path') == 'sub/' for line in lines):
        fail(f'hidden entries without Hidden: {hidden}')

    # A folder its user may not read: its line says so with the system's message, and its
    # own facts are there all the same; no other folder carries the mark.
    as_user = ['setpriv', '--reuid=nobody', '--regid=nogroup', '--clear-groups', '--'] if os.geteuid() == 0 else []
    refused = os.path.join(scratch, 'refused')
    os.makedirs(os.path.join(refused, 'tree', 'locked', 'inner'))
    with open(os.path.join(refused, 'tree', 'open.txt'), 'w') as f:
        f.write('x')
    os.chmod(scratch, 0o755)
    os.chmod(refused, 0o777)
    os.chmod(os.path.join(refused, 'tree', 'locked'), 0)
    lines = catalogue(os.path.join(refused, 'tree'), check=False, as_user=as_user)
    os.chmod(os.path.join(refused, 'tree', 'locked'), 0o755)
    marks = {text_of(line, 'path'): (line.get('unread'), line.get('readError'), line.get('mode'))
             for line in lines if line['kind'] == 'folder'}
    want = {b'': (None, None, os.lstat(os.path.join(refused, 'tree')).st_mode),
            b'locked/': (True, os.strerror(errno.EACCES), stat.S_IFDIR)}
    if marks != want or lines[-1].get('unreadFolders') != 1:
        fail(f'unread folders: {marks} != {want}; totals {lines[-1]}')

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

    # Every format: the typed values of the files the format libraries read, against what mutagen
    # and ffprobe said of the fixtures when they were made; the run records the option.
    media = os.path.join(scratch, 'media')
    os.makedirs(media)
    for name in ('tagged.flac', 'clip.mkv', 'png_named.m4a'):
        shutil.copy(os.path.join(fixtures, 'media', name), media)
    with open(os.path.join(fixtures, 'media', 'expected.json'), encoding='utf-8') as f:
        independent = json.load(f)
    lines = catalogue(media, ['--details', 'mp3', '--all-formats'])
    check_listing(media, lines, with_atime=False)
    if lines[0].get('options', {}).get('AllFormats') is not True:
        fail(f'the run records AllFormats as {lines[0].get("options", {}).get("AllFormats")}')
    by_name = {line['name']: line for line in lines if line['kind'] == 'file'}
    flac = by_name.get('tagged.flac', {}).get('details', {}).get('mp3', {})
    want = independent['tagged.flac']
    if ((flac.get('artist'), flac.get('title'), flac.get('sampleRate'), flac.get('channels'), flac.get('codec'),
         flac.get('track'), flac.get('date')) != (want['artist'], want['title'], want['sampleRate'], want['channels'],
                                                    'flac', 3, '2027-01-02')
            or abs(flac.get('durationExact', -1) - want['seconds']) > 0.05 or 'width' in flac):
        fail(f'flac details {flac}, mutagen says {want}')
    mkv = by_name.get('clip.mkv', {}).get('details', {}).get('mp3', {})
    want = independent['clip.mkv']
    if (mkv.get('width'), mkv.get('height'), mkv.get('title')) != (want['width'], want['height'], want['title']):
        fail(f'mkv details {mkv}, ffprobe says {want}')
    if 'details' in by_name.get('png_named.m4a', {}):
        fail(f'a picture named .m4a has details {by_name["png_named.m4a"]["details"]}')

    # Every format reaches pictures too: typed camera values against exiftool's reading of the
    # fixtures, each line valid by the schema.
    pictures = os.path.join(scratch, 'pictures')
    os.makedirs(pictures)
    for name in ('exif.heic', 'xmp.webp', 'truncated.webp'):
        shutil.copy(os.path.join(fixtures, 'pictures', name), pictures)
    with open(os.path.join(fixtures, 'pictures', 'expected.json'), encoding='utf-8') as f:
        independent = json.load(f)
    lines = catalogue(pictures, ['--details', 'image', '--all-formats'])
    check_listing(pictures, lines, with_atime=False)
    by_name = {line['name']: line for line in lines if line['kind'] == 'file'}
    for name in ('exif.heic', 'xmp.webp'):
        image = by_name.get(name, {}).get('details', {}).get('image', {})
        want = independent[name]
        if ((image.get('width'), image.get('height'), image.get('taken'), image.get('fNumber'),
             image.get('exposureSeconds'), image.get('orientation'), image.get('make'), image.get('model'))
                != (want['ImageWidth'], want['ImageHeight'], want['DateTimeOriginal'], want['FNumber'],
                    want['ExposureTime'], want.get('Orientation', 0), want.get('Make', ''), want.get('Model', ''))):
            fail(f'{name} details {image}, exiftool says {want}')
    if 'details' in by_name.get('truncated.webp', {}):
        fail(f'a truncated WebP has details {by_name["truncated.webp"]["details"]}')

    # Every format: a document's typed values, against what exiftool and pdfinfo said of the
    # fixtures; a format without page count has none.
    documents = os.path.join(scratch, 'documents')
    os.makedirs(documents)
    for name in ('properties.docx', 'properties.pdf', 'author_only.xlsx'):
        shutil.copy(os.path.join(fixtures, 'documents', name), documents)
    with open(os.path.join(fixtures, 'documents', 'expected.json'), encoding='utf-8') as f:
        independent = json.load(f)
    lines = catalogue(documents, ['--details', 'doc', '--all-formats'])
    check_listing(documents, lines, with_atime=False)
    by_name = {line['name']: line for line in lines if line['kind'] == 'file'}
    for name in ('properties.docx', 'properties.pdf', 'author_only.xlsx'):
        document = by_name.get(name, {}).get('details', {}).get('document', {})
        want = independent[name]
        expected = {key: want[key] for key in ('title', 'subject', 'author', 'keywords', 'format')}
        if want['pages'] is not None:
            expected['pageCount'] = want['pages']
        if document != expected:
            fail(f'{name} document details {document}, {want["reader"]} says {want}')

for failure in failures:
    print('FAIL:', failure)
print('all catalogue checks passed' if not failures else f'{len(failures)} failures')
sys.exit(1 if failures else 0)
