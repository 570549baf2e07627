#!/usr/bin/env python3
"""Exports a tree with hostile names as HTML, loads the page in headless Chromium without
network and checks the DOM it built: every name shows as text, no name added an element or
an attribute, and every file link leads to an existing file; a control character in a name
(ESC, BEL, DEL, a C1 control, a line end) shows as U+FFFD and no control byte reaches the
page, while the link still leads to the file. Then trees of names in other
scripts, each alone in its tree as well, must read back exactly: the browser decodes the
file as the UTF-8 it is, not as its default code page.
usage: html_browser_check.py LISTWRIGHT"""
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

listwright = sys.argv[1]
browser = shutil.which('chromium') or shutil.which('chromium-browser')
if not browser:
    print('chromium is not installed')
    sys.exit(1)

names = ['<img src=x onerror=alert(1)>.txt', '<script>alert(1)<.txt', '&amp;.txt', 'say "hi".txt', "it's.txt",
         'hash#1.txt', 'percent%41.txt', 'question?.txt', 'Müller 写真.txt', 'back\\slash.txt', 'carriage\rreturn.txt', 'plain.txt',
         'esc\x1b[31mred.txt', 'bell\x07.txt', 'del\x7f.txt', 'csi\u009b2J.txt', 'tab\tline\nbreak.txt']
folders = ['', '<i>italic', 'a&b #x%y?']
ALLOWED_TAGS = {'html', 'head', 'meta', 'style', 'body', 'b', 'br', 'p', 'table', 'tbody', 'tr', 'td', 'a'}
ALLOWED_ATTRIBUTES = {'charset', 'type', 'cellpadding', 'cellspacing', 'border', 'width', 'colspan', 'align', 'bgcolor', 'href'}


def shown(name):
    """A name as the page shows it: every control character (C0, DEL, C1) as U+FFFD."""
    return ''.join('\ufffd' if ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0 else c for c in name)


def control_bytes(page):
    """The control characters in the page's text, apart from its CR LF line ends."""
    with open(page, encoding='utf-8', newline='') as f:
        body = f.read().replace('\r\n', '')
    return sorted({hex(ord(c)) for c in body if ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0})


class Dom(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags, self.attributes, self.links, self.text = set(), set(), [], []

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        for name, value in attrs:
            self.attributes.add(name)
            if tag == 'a' and name == 'href':
                self.links.append(value)

    def handle_data(self, data):
        self.text.append(data)


def dump_dom(page, scratch):
    """The DOM headless Chromium builds from the file, or None when it does not finish."""
    profile = tempfile.mkdtemp(dir=scratch)
    try:
        return subprocess.run(
            [browser, '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--proxy-server=127.0.0.1:9', f'--user-data-dir={profile}', '--dump-dom', 'file://' + page],
            check=True, capture_output=True, timeout=60).stdout.decode('utf-8')
    except subprocess.TimeoutExpired:
        return None


def export_and_read(tree, page, extra, scratch):
    """The tree exported as HTML with the options `extra`, as the browser reads the file;
    None when the page does not finish loading."""
    subprocess.run([listwright, tree, '-o', page, '--quiet'] + extra, check=True)
    if control_bytes(page):
        raise SystemExit(f'FAIL: {extra}: control characters in the page: {control_bytes(page)}')
    dom_text = dump_dom(page, scratch)
    if dom_text is None:
        return None
    dom = Dom()
    dom.feed(dom_text)
    return dom


with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as scratch:
    tree = os.path.join(scratch, 'tree')
    files = set()
    for folder in folders:
        os.makedirs(os.path.join(tree, folder), exist_ok=True)
        for name in names:
            path = os.path.join(tree, folder, name)
            open(path, 'w').close()
            files.add(path)
    page = os.path.join(scratch, 'listing.html')
    failures = []
    checks = 0
    for extra in ([], ['--columns', 'short,long,type,size,date,attr', '--html-no-borders'], ['--dirs-only']):
        dom = export_and_read(tree, page, extra, scratch)
        if dom is None:
            # A script the page should never hold (an alert, say) keeps the browser waiting.
            failures.append(f'{extra}: the page did not finish loading')
            continue
        text = ''.join(dom.text)
        checks += 1
        if dom.tags - ALLOWED_TAGS or dom.attributes - ALLOWED_ATTRIBUTES:
            failures.append(f'{extra}: injected elements {dom.tags - ALLOWED_TAGS} or attributes {dom.attributes - ALLOWED_ATTRIBUTES}')
        wanted = folders[1:] if '--dirs-only' in extra else names
        missing = [n for n in wanted if shown(n) not in text]
        if missing:
            failures.append(f'{extra}: names not shown as text: {missing}')
        targets = set()
        for href in dom.links:
            url = urllib.parse.urljoin('file://' + page, href)
            targets.add(urllib.parse.unquote(urllib.parse.urlparse(url).path))
        want_targets = {os.path.join(tree, f).rstrip('/') for f in folders} if '--dirs-only' in extra else files
        if targets != want_targets:
            failures.append(f'{extra}: links lead elsewhere: {sorted(targets ^ want_targets)[:6]}')

    # Accented Latin, Cyrillic, CJK and emoji: all together, and each alone, since a browser
    # may guess the encoding right from a page full of them but not from one accented name.
    scripts = ['café.txt', 'Привет мир.txt', '東京タワー 写真.txt', 'smile 😀 🎉.txt']
    for number, wanted in enumerate([scripts] + [[name] for name in scripts]):
        tree = os.path.join(scratch, f'scripts{number}')
        os.makedirs(tree)
        for name in wanted:
            open(os.path.join(tree, name), 'w').close()
        for extra in ([], ['--html-no-borders']):
            dom = export_and_read(tree, page, extra, scratch)
            checks += 1
            label = f'{wanted} {extra}'
            if dom is None:
                failures.append(f'{label}: the page did not finish loading')
                continue
            misread = [n for n in wanted if n not in ''.join(dom.text)]
            if misread:
                failures.append(f'{label}: names not read back exactly: {misread}')

    for failure in failures:
        print('FAIL:', failure)
    print(f'{checks - len({f.split(":")[0] for f in failures})} passed, {len({f.split(":")[0] for f in failures})} failed')
    sys.exit(1 if failures else 0)
