#!/usr/bin/env python3
"""Exports a tree whose names hold commas, double quotes and non-ASCII letters as a
comma-delimited file and reads it back with Python's csv module: every name, path, size
and count must come back exactly.   usage: csv_reader_check.py LISTWRIGHT"""
import csv
import io
import os
import subprocess
import sys
import tempfile

listwright = sys.argv[1]
names = ['plain.txt', 'comma, inside.txt', 'quote "here".txt', 'Müller Ærø 写真.jpg', '"both", here.csv',
         'tab\there.txt', 'ends with quote"']
folders = ['', 'sub, with comma', 'sub "quoted"', 'Ünïcode']

with tempfile.TemporaryDirectory() as scratch:
    tree = os.path.join(scratch, 'tree, "odd"')
    expected = {}
    for f_index, folder in enumerate(folders):
        os.makedirs(os.path.join(tree, folder), exist_ok=True)
        for n_index, name in enumerate(names):
            path = os.path.join(tree, folder, name)
            size = 7 * f_index + n_index * 13
            with open(path, 'wb') as f:
                f.write(b'x' * size)
            expected[path] = size
    failures = []

    def run(extra):
        out = os.path.join(scratch, 'out.csv')
        subprocess.run([listwright, tree, '-o', out, '--quiet'] + extra, check=True)
        with open(out, newline='', encoding='utf-8') as f:
            return list(csv.reader(f))

    # Files: the path as its own field, then the name, the size, date, time, attributes.
    rows = run(['--csv-no-totals', '--csv-full-path', 'separate'])
    seen = {}
    for row in rows:
        folder, name, size = row[0], row[1], int(row[2])
        seen[os.path.join(folder, name)] = size
    if seen != expected:
        failures.append(f'separate full path: {len(seen)} rows back, differences: '
                        f'{set(seen.items()) ^ set(expected.items())}')

    rows = run(['--csv-no-totals', '--csv-full-path', 'combined'])
    seen = {row[0]: int(row[1]) for row in rows}
    if seen != expected:
        failures.append(f'combined full path: differences {set(seen.items()) ^ set(expected.items())}')

    # With headers: the folder heading lines and the summaries read back too.
    rows = run([])
    headings = [row[0] for row in rows if len(row) == 1 and row[0].startswith(tree)]
    want_headings = sorted(os.path.join(tree, f).rstrip('/') for f in folders)
    if sorted(headings) != want_headings:
        failures.append(f'folder headings {headings} != {want_headings}')
    totals = {row[0]: row[1] for row in rows if len(row) == 2 and row[0].startswith('Total')}
    if totals.get('Total files:') != str(len(expected)) or totals.get('Total bytes:') != str(sum(expected.values())):
        failures.append(f'totals {totals}')

    # Directories only: path, files, bytes per folder.
    rows = run(['--dirs-only', '--csv-no-totals'])
    per_folder = {row[0]: (int(row[1]), int(row[2])) for row in rows}
    want_folders = {os.path.join(tree, folder).rstrip('/'): (len(names), sum(7 * f_index + i * 13 for i in range(len(names))))
                    for f_index, folder in enumerate(folders)}
    if per_folder != want_folders:
        failures.append(f'directories-only rows {per_folder} != {want_folders}')

    for failure in failures:
        print('FAIL:', failure)
    print(f'{4 - len(failures)} passed, {len(failures)} failed')
    sys.exit(1 if failures else 0)
