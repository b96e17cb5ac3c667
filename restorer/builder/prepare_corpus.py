#!/usr/bin/env python3
"""Polish running text for the lexicon builder, from Debian's Polish man pages and fortunes.

Writes three files of plain UTF-8 text, each document ended by a line holding a form feed:
train.txt (counted by the builder), tune.txt (the as-you-type threshold is chosen on it) and
test.txt (the measurement). Documents go to one of the three by a hash of their name, so the
split is the same on every machine and no document feeds both counting and measuring.

Only text written with Polish letters is kept: English passages of partly translated man pages
and chat quotes typed without Polish letters would teach that "ze" and "zainstalowac" are how
people write.
"""
import argparse
import gzip
import os
import re
import sys
import zlib

POLISH_LETTERS = set("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")
ENGLISH_WORDS = set(
    "the of and to is in for that with this be are by if or on it as an not from which you "
    "can will when all its has have was any these those such".split())
WORD = re.compile(r"[^\W\d_]+")


def split_of(name):
    bucket = zlib.crc32(name.encode("utf-8")) % 10
    return "test" if bucket == 0 else "tune" if bucket == 1 else "train"


def polish_letter_count(text):
    return sum(1 for ch in text if ch in POLISH_LETTERS)


def is_polish_paragraph(text):
    words = WORD.findall(text)
    if not words:
        return False
    english = sum(1 for w in words if w.lower() in ENGLISH_WORDS)
    if english * 8 >= len(words):
        return False
    # Long stretches without a single Polish letter are English, code or plain-typed Polish.
    return polish_letter_count(text) > 0 or len(words) < 8


# --- man pages --------------------------------------------------------------------------------

ACUTE = dict(zip("oscnzOSCNZ", "óśćńźÓŚĆŃŹ"))
ESCAPES = [
    (re.compile(r"\\\[u([0-9A-Fa-f]{4,5})\]"), lambda m: chr(int(m.group(1), 16))),  # \[u0142] is ł
    (re.compile(r"\\\(/([lL])"), lambda m: "ł" if m.group(1) == "l" else "Ł"),  # \(/l is ł
    (re.compile(r"\\\('([oscnzOSCNZ])"), lambda m: ACUTE[m.group(1)]),  # \('o is ó
    (re.compile(r"\\m\[[^\]]*\]"), ""),  # colours
    (re.compile(r"\\f(\[[^\]]*\]|\(..|.)"), ""),    # font changes
    (re.compile(r"\\s[+-]?\d+"), ""),              # size changes
    (re.compile(r"\\\*(\[[^\]]*\]|\(..|.)"), ""),  # strings
    (re.compile(r"\\\((em|en)"), " - "),
    (re.compile(r"\\\((aq|cq|oq)"), "'"),
    (re.compile(r"\\\((lq|rq|Bq|bq)"), '"'),
    (re.compile(r"\\\(..|\\\[[^\]]*\]"), " "),
    (re.compile(r"\\[-]"), "-"),
    (re.compile(r"\\e"), "\\\\"),
    (re.compile(r"\\[&|^%c:/,)]"), ""),
    (re.compile(r"\\ "), " "),
    (re.compile(r"\\."), ""),
]
FONT_MACROS = {".B", ".I", ".SM", ".SB", ".SH", ".SS"}
ALTERNATING_MACROS = {".BR", ".RB", ".IR", ".RI", ".BI", ".IB"}
SKIP_BLOCKS = {".nf": ".fi", ".EX": ".EE", ".TS": ".TE", ".EQ": ".EN", ".de": ".."}


def plain_line(line):
    for pattern, replacement in ESCAPES:
        line = pattern.sub(replacement, line)
    return line


def macro_arguments(rest):
    return [a.strip('"') for a in re.findall(r'"[^"]*"|\S+', rest)]


def man_paragraphs(text):
    """The page's text in paragraphs, markup removed; examples, tables and code left out."""
    paragraph, skip_until = [], None
    for line in text.split("\n"):
        if skip_until:
            if line.startswith(skip_until):
                skip_until = None
            continue
        if line.startswith(('.\\"', "'\\\"", '\\"')):
            continue
        if line.startswith((".", "'")):
            name, _, rest = line.partition(" ")
            if name in SKIP_BLOCKS:
                skip_until = SKIP_BLOCKS[name]
                continue
            if name in FONT_MACROS:
                if name in (".SH", ".SS"):
                    yield " ".join(paragraph)
                    paragraph = []
                paragraph.append(plain_line(" ".join(macro_arguments(rest))))
            elif name in ALTERNATING_MACROS:
                paragraph.append(plain_line("".join(macro_arguments(rest))))
            else:
                yield " ".join(paragraph)
                paragraph = []
            continue
        paragraph.append(plain_line(line))
    yield " ".join(paragraph)


def man_documents(man_dirs):
    for root_dir in man_dirs:
        for folder, _, files in sorted(os.walk(root_dir)):
            for name in sorted(files):
                path = os.path.join(folder, name)
                if os.path.islink(path) or not name.endswith(".gz"):
                    continue
                with gzip.open(path, "rt", encoding="utf-8", errors="replace") as f:
                    text = f.read()
                if text.startswith(".so "):
                    continue
                kept = [p.strip() for p in man_paragraphs(text) if is_polish_paragraph(p)]
                yield "man:" + os.path.relpath(path, root_dir), "\n".join(p for p in kept if p)


# --- fortunes ---------------------------------------------------------------------------------

def fortune_documents(fortune_dir):
    for name in sorted(os.listdir(fortune_dir)):
        path = os.path.join(fortune_dir, name)
        if "." in name or not os.path.isfile(path) or os.path.islink(path):
            continue
        with open(path, "rb") as f:
            raw = f.read()
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError:
            continue
        entries = text.split("\n%\n")
        words = max(1, len(WORD.findall(text)))
        # Files mostly typed without Polish letters lend no short entry the benefit of the doubt.
        file_is_plain = polish_letter_count(text) / words < 0.15
        kept = []
        for entry in entries:
            entry_words = WORD.findall(entry)
            letters = polish_letter_count(entry)
            if not entry_words:
                continue
            if letters == 0 and (file_is_plain or len(entry_words) >= 12):
                continue
            if len(entry_words) >= 12 and letters / len(entry_words) < 0.05:
                continue
            # A chat quote mixes people who type Polish letters with people who do not.
            lines = [line for line in entry.split("\n")
                     if polish_letter_count(line) > 0 or len(WORD.findall(line)) < 8]
            if is_polish_paragraph(" ".join(lines)):
                kept.append("\n".join(lines))
        yield "fortune:" + name, "\n".join(kept)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--man", action="append", default=[], help="a folder of Polish man pages")
    parser.add_argument("--fortunes", help="the folder of Polish fortune files")
    parser.add_argument("--out-dir", required=True)
    args = parser.parse_args()

    os.makedirs(args.out_dir, exist_ok=True)
    outputs = {split: open(os.path.join(args.out_dir, split + ".txt.part"), "w", encoding="utf-8")
               for split in ("train", "tune", "test")}
    documents = list(man_documents(args.man))
    if args.fortunes:
        documents += list(fortune_documents(args.fortunes))
    if not documents:
        sys.exit("prepare_corpus: no man pages or fortunes found")
    # Translators' credits and bug-report footers recur on hundreds of pages: counted once.
    paragraphs_written = set()
    for name, text in documents:
        kept = []
        for paragraph in text.split("\n"):
            if paragraph.strip() and paragraph not in paragraphs_written:
                paragraphs_written.add(paragraph)
                kept.append(paragraph)
        if kept:
            outputs[split_of(name)].write("\n".join(kept) + "\n\f\n")
    for split, f in outputs.items():
        f.close()
        os.replace(f.name, os.path.join(args.out_dir, split + ".txt"))


if __name__ == "__main__":
    main()
