#!/usr/bin/env python3
"""Writes a catalogue of FILES generated entries (default 1,000,000) in folders of 200, as a
listing with content hashes writes it, for timing the library: one in ten files shares its
content with another, names mix words, numbers and a few scripts.
    make_catalogue.py OUT.json [FILES] [START_FOLDER]"""
import hashlib, json, random, sys

out, files = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
start = sys.argv[3] if len(sys.argv) > 3 else "/media/bench/volume/"
words = ["report", "holiday", "invoice", "photo", "track", "draft", "backup", "notes", "Übersicht", "фото", "写真", "mix"]
exts = [".txt", ".jpg", ".mp3", ".pdf", ".docx", ".flac", ".png", ""]
rng = random.Random(7)
base_ns = 1_600_000_000 * 10**9
per_folder = 200
with open(out, "w", encoding="utf-8") as f:
    def line(obj):
        f.write(json.dumps(obj, ensure_ascii=False, separators=(",", ":")) + "\n")
    line({"kind": "run", "format": 1, "program": "listwright", "version": "4.1", "startFolder": start,
          "host": "bench", "started": "2024-03-14T14:05:00Z", "startedNs": base_ns, "options": {"IncludeFiles": "*.*"}})
    folders = (files + per_folder - 1) // per_folder
    total_bytes = 0
    n = 0
    sizes = [0] * 1024  # the sizes of the last files, for their twins
    for d in range(folders):
        path = f"{words[d % len(words)]}-{d // len(words)}/" if d else ""
        line({"kind": "folder", "path": path})
        count = folder_bytes = 0
        while count < per_folder and n < files:
            name = f"{words[rng.randrange(len(words))]} {n}{exts[n % len(exts)]}"
            size = rng.randrange(1, 5_000_000)
            content = n - n % 10 if n % 10 == 1 else n  # every tenth file has a twin
            if content != n:
                size = sizes[content % 1024]
            sizes[n % 1024] = size
            mtime = base_ns + rng.randrange(0, 10**17)
            line({"kind": "file", "path": path + name, "name": name, "type": "file", "size": size, "mode": 33188,
                  "modified": "2024-03-14T14:05:00Z", "modifiedNs": mtime, "accessed": "2024-03-14T14:05:00Z",
                  "accessedNs": mtime, "attributes": {"readOnly": False, "hidden": False, "system": False, "archive": True},
                  "sha256": hashlib.sha256(str(content).encode()).hexdigest()})
            count += 1
            folder_bytes += size
            n += 1
        total_bytes += folder_bytes
        line({"kind": "folderEnd", "path": path, "files": count, "bytes": folder_bytes})
    line({"kind": "totals", "folders": folders, "files": files, "bytes": total_bytes, "readErrors": 0, "unreadFolders": 0})
