#!/usr/bin/env python3
"""Builds the benchmark tree: about 100,000 files in about 5,000 folders, with mixed name
lengths and some non-ASCII names. Deterministic: the same tree every time.
usage: make_tree.py FOLDER [FILES] [FOLDERS]"""
import os
import random
import sys

root = sys.argv[1]
files = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
folders = int(sys.argv[3]) if len(sys.argv) > 3 else 5_000
rng = random.Random(20261215)
words = ["report", "photo", "track", "Ångström", "données", "музыка", "写真", "backup", "a", "draft-final-v2",
         "Invoice 2024", "notes", "x", "Überweisung", "mix_tape"]
exts = [".txt", ".jpg", ".mp3", ".doc", ".pdf", "", ".tar.gz", ".JPG", ".png", ".c"]

def name(i):
    parts = [rng.choice(words) for _ in range(rng.randint(1, 4))]
    return "-".join(parts) + f"-{i}" + rng.choice(exts)

paths = [root]
os.makedirs(root, exist_ok=True)
for i in range(1, folders):
    parent = rng.choice(paths[-200:]) if rng.random() < 0.7 else rng.choice(paths)
    path = os.path.join(parent, f"{rng.choice(words)}-{i}")
    os.makedirs(path, exist_ok=True)
    paths.append(path)
for i in range(files):
    folder = paths[i % len(paths)]
    with open(os.path.join(folder, name(i)), "wb") as f:
        f.write(b"x" * rng.choice([0, 1, 17, 512, 4096]))
