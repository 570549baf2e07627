#!/usr/bin/env python3
"""listwright --compare with catalogues that come from anywhere (standard input, gzip, a FIFO
whose writer never comes), with entries that cannot be read on either side (run as a user who
may not read them), with a directories-only catalogue, and with a catalogue of a million
entries against an empty folder, whose peak memory must stay near that of an unchanged compare.
Reports are read with Python's json and checked against their schema with jsonschema.
usage: compare_sources_check.py LISTWRIGHT REPORT_SCHEMA"""
import ctypes
import gzip
import os
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_support import Report, p, pin_folder_times, write  # noqa: E402

listwright = sys.argv[1]
reports = Report(listwright, sys.argv[2])
failures = []
# We may be root, who reads everything: then the program runs as nobody where it must be refused.
AS_NOBODY = ['setpriv', '--reuid=nobody', '--regid=nogroup', '--clear-groups', '--'] if os.geteuid() == 0 else []


class OpenWatch:
    """Tells when a file is opened, from the kernel's inotify events: made before the program
    starts, so that its open cannot come first and be missed."""
    IN_OPEN = 0x20

    def __init__(self, path):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, os.fsencode(path), self.IN_OPEN) < 0:
            raise OSError(ctypes.get_errno(), f'cannot watch {path}')

    def opened(self, deadline):
        """Whether the file was opened before deadline seconds pass."""
        readable, _, _ = select.select([self.fd], [], [], deadline)
        return bool(readable)

    def close(self):
        os.close(self.fd)


def catalogue_of(tree, catalogue, *options, as_user=()):
    return subprocess.run([*as_user, listwright, tree, '-o', catalogue, '--quiet', *options], capture_output=True)


def make_tree(tree):
    for rel, data in {'a.txt': b'alpha', 'b.txt': b'bravo', 'sub/c.txt': b'charlie', 'locked/d.txt': b'delta',
                      'locked/inner/e.txt': b'echo', 'secret.txt': b'hush'}.items():
        os.makedirs(os.path.dirname(p(tree, rel)), exist_ok=True)
        write(p(tree, rel), data)
    pin_folder_times(tree)


def peak_kib(command):
    """The peak resident size of the command, from its own rusage."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss, process.returncode, process.stderr.read()


with tempfile.TemporaryDirectory() as scratch:
    os.chmod(scratch, 0o755)
    tree = os.path.join(scratch, 'tree')
    catalogue = os.path.join(scratch, 'catalogue.json')
    report = os.path.join(scratch, 'report.json')
    make_tree(tree)
    catalogue_of(tree, catalogue, '--hash', 'sha256').check_returncode()
    with open(catalogue, 'rb') as f:
        whole = f.read()
    write(p(tree, 'new.txt'), b'new')
    pin_folder_times(tree)

    # Standard input, a pipe, and gzip by name or by its magic bytes: all say the same.
    zipped = os.path.join(scratch, 'catalogue.json.gz')
    write(zipped, gzip.compress(whole))
    disguised = os.path.join(scratch, 'plain-looking.json')
    write(disguised, gzip.compress(whole[:100]) + gzip.compress(whole[100:]))  # two members, as cat makes them
    want = reports.run(catalogue).stdout
    if not want.startswith(b'added file new.txt\n'):
        failures.append(f'the plain catalogue: {want!r}')
    for name, result in [('standard input', reports.run('-', input=whole)),
                         ('gzip by name', reports.run(zipped)),
                         ('gzip by its bytes', reports.run(disguised)),
                         ('gzip on standard input', reports.run('-', input=gzip.compress(whole))),
                         ('a pipe', subprocess.run(['sh', '-c', f'cat "$1" | "$2" --compare /dev/stdin --quiet', 'sh',
                                                    catalogue, listwright], capture_output=True))]:
        if result.returncode != 1 or result.stdout != want:
            failures.append(f'{name}: exit {result.returncode}, {result.stdout!r}, {result.stderr!r}')
    if reports.run('-', input=gzip.compress(whole)[:-20]).returncode != 2:
        failures.append('a cut-off gzip catalogue was not refused')

    # A FIFO with no writer: the run waits without blocking, and SIGTERM ends it within a second.
    fifo = os.path.join(scratch, 'fifo')
    os.mkfifo(fifo)
    # The signal must find it waiting, not starting: wait until it has opened the FIFO.
    watch = OpenWatch(fifo)
    process = subprocess.Popen([listwright, '--compare', fifo, '--quiet'], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if not watch.opened(deadline=10):
        failures.append('a FIFO with no writer: the run never opened it')
    watch.close()
    if process.poll() is not None:
        failures.append(f'a FIFO with no writer: it did not wait (exit {process.returncode})')
    else:
        process.send_signal(signal.SIGTERM)
        sent = time.monotonic()
        try:
            process.wait(timeout=1)
            if process.returncode != 128 + signal.SIGTERM:
                failures.append(f'a FIFO with no writer: exit {process.returncode} after SIGTERM')
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            failures.append('a FIFO with no writer: SIGTERM did not end the run within a second')
        if time.monotonic() - sent > 1:
            failures.append('a FIFO with no writer: SIGTERM took more than a second')
    # ... and one whose writer comes is read as a stream.
    process = subprocess.Popen([listwright, '--compare', fifo, '--quiet'], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    with open(fifo, 'wb') as writer:
        writer.write(whole)
    out, err = process.communicate(timeout=30)
    if process.returncode != 1 or out != want:
        failures.append(f'a FIFO with a writer: exit {process.returncode}, {out!r}, {err!r}')

    # Unreadable entries in the tree, as a user who may not read them: never removed, never
    # "no differences", exit 2, and the report says how many entries were not checked.
    if AS_NOBODY:
        os.remove(p(tree, 'new.txt'))
        pin_folder_times(tree)
        os.chmod(p(tree, 'locked'), 0o700)
        os.chmod(p(tree, 'secret.txt'), 0o600)
        os.chmod(scratch, 0o777)
        for side, catalogue_user, compare_user in [('tree', (), AS_NOBODY), ('catalogue', AS_NOBODY, ())]:
            made = os.path.join(scratch, f'made-by-{side}.json')
            catalogue_of(tree, made, '--hash', 'sha256', as_user=catalogue_user)
            out = os.path.join(scratch, f'report-{side}.json')
            result = reports.run(made, report=out, as_user=compare_user)
            lines = reports.lines(out, failures, f'unreadable in the {side}')
            text = reports.run(made, as_user=compare_user)
            kinds = {(line['kind'], line['what'], line['path']) for line in lines[1:-1]}
            summary = lines[-1]
            want_kinds = {('unreadable', 'folder', 'locked/'), ('unreadable', 'file', 'secret.txt')}
            if result.returncode != 2 or kinds != want_kinds or summary['complete'] or summary['notChecked'] < 3:
                failures.append(f'unreadable in the {side}: exit {result.returncode}, {kinds}, {summary}')
            if text.returncode != 2 or b'no differences' in text.stdout or b'\nremoved' in b'\n' + text.stdout \
                    or b'incomplete: ' not in text.stdout:
                failures.append(f'unreadable in the {side}: text report exit {text.returncode}, {text.stdout!r}')
        os.chmod(p(tree, 'locked'), 0o755)
        os.chmod(p(tree, 'secret.txt'), 0o644)

    # A directories-only catalogue checks each folder's counts.
    shutil.rmtree(tree)
    make_tree(tree)
    catalogue_of(tree, catalogue, '--dirs-only').check_returncode()
    write(p(tree, 'sub/new.txt'), b'new!')
    pin_folder_times(tree)
    result = reports.run(catalogue, report=report)
    changed = [(line['path'], {c['fact']: (c['before'], c['after']) for c in line['changes']})
               for line in reports.lines(report, failures, 'directories only')[1:-1]]
    if result.returncode != 1 or changed != [('sub/', {'files': (1, 2), 'bytes': (7, 11)})]:
        failures.append(f'directories only: exit {result.returncode}, {changed}')

    # A million entries against an empty folder: the differences are not held in memory.
    # The catalogue is written here, line by line, in the form the writer makes.
    empty = os.path.join(scratch, 'empty')
    os.makedirs(empty)
    small = os.path.join(scratch, 'small.json')
    catalogue_of(tree, small).check_returncode()
    with open(small, 'rb') as f:
        run_line = f.readline()
    huge = os.path.join(scratch, 'huge.json')
    folders, per_folder = 1000, 1000
    with open(huge, 'wb') as f:
        f.write(run_line)
        f.write(b'{"kind":"folder","path":""}\n{"kind":"folderEnd","path":"","files":0,"bytes":0}\n')
        for folder in range(folders):
            name = b'd%04d/' % folder
            lines = [b'{"kind":"folder","path":"%s"}\n' % name]
            lines += [b'{"kind":"file","name":"f%06d","type":"file","size":1,"mode":33188,"modifiedNs":1}\n' % i
                      for i in range(per_folder)]
            lines.append(b'{"kind":"folderEnd","path":"%s","files":%d,"bytes":%d}\n' % (name, per_folder, per_folder))
            f.writelines(lines)
        f.write(b'{"kind":"totals","folders":%d,"files":%d,"bytes":%d,"readErrors":0,"unreadFolders":0}\n'
                % (folders + 1, folders * per_folder, folders * per_folder))
    baseline, status, err = peak_kib([listwright, '--compare', small, '--quiet', tree])
    if status != 0:
        failures.append(f'memory: the unchanged compare exits {status}: {err!r}')
    big, status, err = peak_kib([listwright, '--compare', huge, '--quiet', empty, '-o', report])
    if status != 1:
        failures.append(f'memory: the million removed exit {status}: {err!r}')
    if big > 1.5 * baseline:
        failures.append(f'memory: {big} KiB for a million differences, {baseline} KiB unchanged')
    with open(report, 'rb') as f:
        last = f.readlines()[-1]
    if b'"removed":1000000' not in last:
        failures.append(f'memory: the summary {last!r}')
    print(f'peak memory: {baseline} KiB unchanged, {big} KiB with a million removed')

for failure in failures:
    print('FAIL:', failure)
print('all compare source checks passed' if not failures else f'{len(failures)} failures')
sys.exit(1 if failures else 0)
