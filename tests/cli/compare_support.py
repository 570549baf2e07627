"""What the compare checks share: running listwright --compare, reading its JSON report
with Python's json, checking each line against the report's schema with jsonschema, and
trees whose folder times are pinned so that only the change a case makes is seen."""
import base64
import json
import os
import subprocess

import jsonschema

# The checks read the program's English messages: each run is in C.UTF-8 unless a case sets
# another locale itself, whatever the desktop that runs the suite speaks.
os.environ['LC_ALL'] = 'C.UTF-8'
os.environ.pop('LANGUAGE', None)

SECOND = 10**9
FIXED = 1_600_000_000 * SECOND + 250


class Report:
    def __init__(self, listwright, schema_path):
        self.listwright = listwright
        with open(schema_path, encoding='utf-8') as f:
            schema = json.load(f)
        jsonschema.Draft202012Validator.check_schema(schema)
        self.validator = jsonschema.Draft202012Validator(schema)

    def run(self, catalogue, *extra, folder=None, report=None, as_user=(), **kwargs):
        command = [*as_user, self.listwright, '--compare', catalogue, '--quiet', *extra]
        if folder:
            command.append(folder)
        if report:
            command += ['-o', report]
        return subprocess.run(command, capture_output=True, **kwargs)

    def lines(self, path, failures, name):
        """The report's lines, each checked against the schema; the first must be the compare
        line and the last the summary."""
        with open(path, 'rb') as f:
            lines = [json.loads(line) for line in f.read().decode('utf-8').splitlines()]
        for number, line in enumerate(lines, 1):
            for error in self.validator.iter_errors(line):
                failures.append(f'{name}: report line {number} against the schema: {error.message}')
        if not lines or lines[0].get('kind') != 'compare' or lines[-1].get('kind') != 'summary':
            failures.append(f'{name}: the report does not begin with "compare" and end with "summary"')
        return lines


def exact(line, field):
    if field + 'Bytes' in line:
        return base64.b64decode(line[field + 'Bytes'])
    return line[field].encode()


def p(tree, rel):
    return os.path.join(tree.encode(), rel.encode() if isinstance(rel, str) else rel)


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def pin_folder_times(tree):
    """Every folder's time set to one instant: a file added or removed changes its folder's
    time, which a compare reports, and a case means to show the file alone."""
    for folder, _, _ in os.walk(tree):
        os.utime(folder, ns=(FIXED, FIXED))
