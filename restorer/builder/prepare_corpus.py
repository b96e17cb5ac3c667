#!/usr/bin/env python3
"""Polish running text for the lexicon builder, from Debian's Polish documents.

Writes four files of plain UTF-8 text, each document ended by a line holding a form feed:
train.txt (counted by the builder), tune.txt (the as-you-type threshold is chosen on it),
test.txt (the measurement on man pages and fortunes) and general.txt (the measurement on general
writing: TeX documentation, GNOME's help, the Debian handbook, the Emacs and Vim tutorials, the
definitions of a Polish dictionary). Documents go to one of them by a hash of their name, so the
split is the same on every machine and no document feeds both counting and measuring; the man
pages and fortunes keep the split they had before the general text came.

Only text written with Polish letters is kept, in every set: English passages of partly
translated documents and chat quotes typed without Polish letters would teach that "ze" and
"zainstalowac" are how people write, and as a reference they would mark the right restoration
wrong. Gettext translations, LibreOffice's help and the browsers' and mail programs' translations
are never read: the measurement on program translations uses them.
"""
import argparse
import glob
import gzip
import html.parser
import os
import re
import sys
import tarfile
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

# A line of a chat log: a speaker in angle brackets or a time before it ("12:03 <@nick> no",
# "[17:34] (nick): brrr", "* nick is back").
CHAT_LINE = re.compile(r"^\s*(\[?\d{1,2}:\d{2}|<\s?[@+]?[^<>\s]{1,24}>|\*\s\w)")


def is_chat_line(line):
    return CHAT_LINE.match(line) is not None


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
            # A chat quote mixes people who type Polish letters with people who do not: a line
            # said without one ("<nick> no juz wiem ze tak") teaches the plain spellings, and as
            # a reference it marks the restored "już wiem, że" wrong.
            lines = [line for line in entry.split("\n")
                     if polish_letter_count(line) > 0 or (len(WORD.findall(line)) < 8 and not is_chat_line(line))]
            if is_polish_paragraph(" ".join(lines)):
                kept.append("\n".join(lines))
        yield "fortune:" + name, "\n".join(kept)


# --- general text -----------------------------------------------------------------------------

def decode(raw, declared=None):
    """Text that is UTF-8, or in the charset it declares; else in one of the two 8-bit Polish
    charsets: Windows-1250 when it uses the bytes that ISO-8859-2 leaves to control codes."""
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        pass
    if declared:
        try:
            return raw.decode(declared)
        except (LookupError, UnicodeDecodeError):
            pass
    if any(0x80 <= byte < 0xa0 for byte in raw):
        return raw.decode("cp1250", errors="replace")
    return raw.decode("iso-8859-2")


def read_bytes(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        return f.read()


def plain_paragraphs(text):
    """Paragraphs of plain text: runs of lines between blank lines, joined by spaces."""
    for block in re.split(r"\n\s*\n", text):
        paragraph = " ".join(line.strip() for line in block.split("\n"))
        if paragraph.strip():
            yield paragraph


def is_general_paragraph(paragraph):
    """A Polish paragraph of documentation. Headings without a Polish letter are kept from three
    words on (shorter ones are mostly names of commands), a line naming a TeX command from eight
    (shorter ones are its syntax), and filler repeating a few words ("treść punktu siedem") not at all."""
    words = WORD.findall(paragraph)
    if not is_polish_paragraph(paragraph):
        return False
    if polish_letter_count(paragraph) == 0 and len(words) < 3:
        return False
    if re.search(r"\\[a-zA-Z]", paragraph) and len(words) < 8:
        return False
    return len(words) < 20 or len({w.lower() for w in words}) * 4 > len(words)


def polish_paragraphs(paragraphs):
    """The paragraphs worth keeping, one a line."""
    kept = [re.sub(r"\s+", " ", p).strip() for p in paragraphs]
    return "\n".join(p for p in kept if is_general_paragraph(p))


# LaTeX: the text of its paragraphs, without code, mathematics, tables and the commands' names.
TEX_SKIPPED_ENVIRONMENTS = {
    "verbatim", "verbatim*", "Verbatim", "lstlisting", "alltt", "comment", "filecontents", "filecontents*",
    "example", "code", "command", "lscommand", "lined", "symbols", "tabular", "tabular*", "tabularx",
    "longtable", "array", "picture", "tikzpicture", "math", "displaymath", "equation", "equation*",
    "eqnarray", "eqnarray*", "align", "align*", "gather", "gather*", "multline", "multline*",
    "IEEEeqnarray", "IEEEeqnarray*", "thebibliography",
}
# Commands whose arguments are no running text: references, addresses, files, settings, names of
# languages and of fonts, English passages.
TEX_COMMANDS_WITHOUT_TEXT = {
    "label", "ref", "pageref", "eqref", "cite", "nocite", "url", "nolinkurl", "email", "input",
    "include", "includegraphics", "usepackage", "RequirePackage", "documentclass", "newcommand",
    "renewcommand", "providecommand", "newenvironment", "renewenvironment", "newtheorem", "setlength",
    "addtolength", "settowidth", "setcounter", "addtocounter", "newcounter", "newlength", "hyphenation",
    "index", "bibliography", "bibliographystyle", "vspace", "hspace", "pagestyle", "thispagestyle",
    "selectlanguage", "foreignlanguage", "textenglish", "otherlanguage", "begin", "end", "rule",
    "fontencoding", "fontfamily", "fontseries", "fontshape", "fontsize", "color", "textcolor",
    "pagecolor", "def", "let", "hologo", "ProvidesPackage", "ProvidesFile", "mbox", "makebox",
    "raisebox", "put", "multiput", "multicolumn",
}
TEX_LOGOS = {"TeX": "TeX", "LaTeX": "LaTeX", "LaTeXe": "LaTeX", "BibTeX": "BibTeX", "MF": "Metafont",
             "AmS": "AMS", "TL": "TeX Live", "CTAN": "CTAN", "ConTeXt": "ConTeXt"}
TEX_ACCENTS = {
    ("k", "a"): "ą", ("k", "e"): "ę", ("k", "A"): "Ą", ("k", "E"): "Ę",
    ("'", "c"): "ć", ("'", "n"): "ń", ("'", "o"): "ó", ("'", "s"): "ś", ("'", "z"): "ź",
    ("'", "C"): "Ć", ("'", "N"): "Ń", ("'", "O"): "Ó", ("'", "S"): "Ś", ("'", "Z"): "Ź",
    (".", "z"): "ż", (".", "Z"): "Ż",
}
TEX_GROUP = r"\{(?:[^{}]|\{[^{}]*\})*\}"  # braces with at most one level inside
TEX_ARGUMENT = r"(?:\[[^\]]*\]|" + TEX_GROUP + ")"


def latex_sections(text):
    """The document's sections, each a list of paragraphs."""
    text = re.sub(r"(?<!\\)%.*", "", text)
    for name in sorted(TEX_SKIPPED_ENVIRONMENTS, key=len, reverse=True):
        escaped = re.escape(name)
        text = re.sub(r"\\begin\{" + escaped + r"\}.*?\\end\{" + escaped + r"\}", "\n\n", text, flags=re.S)
    text = re.sub(r"\$\$.*?\$\$|\\\[.*?\\\]|(?<!\\)\$.*?(?<!\\)\$|\\\(.*?\\\)", " ", text, flags=re.S)
    text = re.sub(r"\\verb\*?(.)(.*?)\1", lambda m: m.group(2).replace("\\", ""), text)
    # Polish letters written as accents: \k{a}, \k a, \'o, \'{o}, \.z, \l{}, \L
    text = re.sub(r"\\([k'.])\s*\{?\s*([a-zA-Z])\}?",
                  lambda m: TEX_ACCENTS.get((m.group(1), m.group(2)), m.group(2)), text)
    text = re.sub(r"\\([lL])(?![a-zA-Z])(\{\})?", lambda m: "ł" if m.group(1) == "l" else "Ł", text)
    # A section starts a new document; every heading is a paragraph of its own.
    heading = r"\*?\s*(?:\[[^\]]*\])?\s*(" + TEX_GROUP + ")"
    text = re.sub(r"\\(?:part|chapter|section)" + heading, "\n\n\f\n\n\\1\n\n", text)
    text = re.sub(r"\\(?:subsection|subsubsection|paragraph)" + heading, "\n\n\\1\n\n", text)
    for name in TEX_COMMANDS_WITHOUT_TEXT:
        text = re.sub(r"\\" + name + r"\*?(?![a-zA-Z])\s*" + TEX_ARGUMENT + "*", " ", text)
    text = re.sub(r"\\([a-zA-Z]+)(?![a-zA-Z])\*?(\{\})?",
                  lambda m: TEX_LOGOS.get(m.group(1), "\n\n" if m.group(1) in ("par", "item") else ""), text)
    text = re.sub(r"\[[^\]\n]{0,40}\]", lambda m: m.group(0)[1:-1], text)  # optional arguments' text
    for pattern, replacement in ((r"\\\\(\[[^\]]*\])?", "\n"), (r"---?", " - "), (r",,|''|``", '"'),
                                 (r"(?<!\\)~", " "), (r"\\[,;:! ]", " "), (r"\\-", ""), (r"\\([%&$#_{}])", r"\1"),
                                 (r"[{}]", ""), (r"&", " ")):
        text = re.sub(pattern, replacement, text)
    for section in text.split("\f"):
        yield list(plain_paragraphs(section))


class MarkupText(html.parser.HTMLParser):
    """The paragraphs of an HTML or Mallard page: the text of its blocks, without what
    `skipped_tags` and `skipped_classes` hold (code, navigation, credits)."""

    BLOCKS = {"p", "div", "br", "li", "dt", "dd", "td", "th", "tr", "h1", "h2", "h3", "h4", "h5", "h6",
              "table", "ul", "ol", "dl", "blockquote", "hr", "title", "desc", "item", "subtitle", "section",
              "note", "steps", "list", "terms", "tt:p"}
    # Inline elements written side by side with nothing between them: the keys of a key sequence.
    SPACED = {"key"}

    def __init__(self, skipped_tags, skipped_classes=()):
        super().__init__(convert_charrefs=True)
        self.skipped_tags = set(skipped_tags)
        self.skipped_classes = set(skipped_classes)
        self.skipping = None  # the tag being skipped and how deep inside it
        self.paragraphs = [[]]

    def handle_starttag(self, tag, attrs):
        if self.skipping:
            if tag == self.skipping[0]:
                self.skipping[1] += 1
            return
        if tag in self.SPACED:
            self.paragraphs[-1].append(" ")
        classes = set((dict(attrs).get("class") or "").split())
        if tag in self.skipped_tags or classes & self.skipped_classes:
            self.skipping = [tag, 1]
        elif tag in self.BLOCKS:
            self.paragraphs.append([])

    def handle_startendtag(self, tag, attrs):
        if not self.skipping and tag in self.BLOCKS:
            self.paragraphs.append([])

    def handle_endtag(self, tag):
        if self.skipping:
            if tag == self.skipping[0]:
                self.skipping[1] -= 1
                if self.skipping[1] == 0:
                    self.skipping = None
            return
        if tag in self.BLOCKS:
            self.paragraphs.append([])

    def handle_data(self, data):
        if not self.skipping:
            self.paragraphs[-1].append(data)

    def text(self):
        return ["".join(p) for p in self.paragraphs]


def markup_paragraphs(text, skipped_tags, skipped_classes=()):
    parser = MarkupText(skipped_tags, skipped_classes)
    parser.feed(text)
    parser.close()
    return parser.text()


HTML_SKIPPED = ("head", "script", "style", "pre")


def html_text(raw):
    declared = re.search(rb"charset=[\"']?([A-Za-z0-9_-]+)", raw[:2048])
    return decode(raw, declared.group(1).decode("ascii") if declared else None)


# The TeX documents in Polish (texlive-lang-polish): a file or archive under the documentation
# folder, its format, and the licence named in NOTICE. One of each pair of copies is read (the
# guide as LaTeX, not as HTML; the thesis example in UTF-8, not in ISO-8859-2).
TEX_DOCUMENTS = [
    ("latex/lshort-polish/lshort-*.src.tar.gz", "latex"),                 # GPL-2+
    ("texlive/texlive-pl/texlive-pl.tex.gz", "latex"),                    # public domain
    ("latex/przechlewski-book/wkmgr1.tex.gz", "latex"),                   # LPPL
    ("generic/tex-virtual-academy-pl/**/*.html", "html"),                 # GFDL
    ("mex/base/mexinfo.pol.gz", "text"),                                  # Knuth's licence
    ("latex/polski/czytaj.txt.gz", "text"),                               # LPPL 1.2
    ("latex/polski/conowego.txt.gz", "text"),                             # LPPL 1.2
    ("latex/mwcls/CZYTAJ", "text"),                                       # LPPL 1.2
    ("fonts/pl/README.POL.gz", "text"),                                   # public domain
    ("fonts/pl/README-T1.POL.gz", "text"),                                # public domain
]


def tex_documents(doc_dir):
    for pattern, kind in TEX_DOCUMENTS:
        for path in sorted(glob.glob(os.path.join(doc_dir, pattern), recursive=True)):
            if os.path.islink(path):
                continue
            name = "tex:" + os.path.relpath(path, doc_dir)
            if path.endswith(".tar.gz"):
                with tarfile.open(path) as archive:
                    members = sorted((m for m in archive.getmembers() if m.isfile() and m.name.endswith(".tex")),
                                     key=lambda m: m.name)
                    for member in members:
                        raw = archive.extractfile(member).read()
                        for i, section in enumerate(latex_sections(decode(raw))):
                            yield "%s/%s#%d" % (name, member.name, i), polish_paragraphs(section)
            elif kind == "latex":
                for i, section in enumerate(latex_sections(decode(read_bytes(path)))):
                    yield "%s#%d" % (name, i), polish_paragraphs(section)
            elif kind == "html":
                yield name, polish_paragraphs(markup_paragraphs(html_text(read_bytes(path)), HTML_SKIPPED))
            else:
                yield name, polish_paragraphs(plain_paragraphs(decode(read_bytes(path))))


def gnome_help_documents(help_dir):
    skipped = ("credit", "mal:credit", "revision", "include", "media", "screen", "code", "its:rules", "comment",
               "uix:thumb")
    for folder, _, files in sorted(os.walk(help_dir)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.endswith(".page") and not os.path.islink(path):
                text = decode(read_bytes(path))
                yield "help:" + os.path.relpath(path, help_dir), polish_paragraphs(markup_paragraphs(text, skipped))


def handbook_documents(handbook_dir):
    skipped_classes = ("docnav", "programlisting", "screen", "indexterm", "navheader", "navfooter")
    for name in sorted(os.listdir(handbook_dir)):
        path = os.path.join(handbook_dir, name)
        if name.endswith(".html") and os.path.isfile(path) and not os.path.islink(path):
            paragraphs = markup_paragraphs(html_text(read_bytes(path)), HTML_SKIPPED, skipped_classes)
            yield "handbook:" + name, polish_paragraphs(paragraphs)


def emacs_tutorial_documents(path):
    """The tutorial's sections, each under a heading in capitals underlined with dashes."""
    text = decode(read_bytes(path))
    text = text.split("\n;;; Local Variables:")[0]
    lines = [line for line in text.split("\n") if not line.startswith("<<")]
    sections, current = [], []
    for i, line in enumerate(lines):
        if i + 1 < len(lines) and re.fullmatch(r"-{3,}", lines[i + 1].strip()) and line.strip() and line == line.upper():
            sections.append(current)
            current = []
        if not re.fullmatch(r"-{3,}", line.strip()):
            current.append(line.lstrip(">").strip() if line.startswith(">>") else line)
    sections.append(current)
    for i, section in enumerate(sections):
        yield "emacs-tutorial:%d" % i, polish_paragraphs(plain_paragraphs("\n".join(section)))


def vim_tutor_documents(path):
    """The tutor's lessons; the lines to be edited in the exercises hold mistakes on purpose."""
    text = decode(read_bytes(path))
    for i, lesson in enumerate(re.split(r"\n~{10,}\n", text)):
        lines = [line for line in lesson.split("\n") if not line.lstrip().startswith("--->") and "=====" not in line]
        yield "vim-tutor:%d" % i, polish_paragraphs(plain_paragraphs("\n".join(lines)))


BASE64 = {c: i for i, c in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")}


def dict_number(text):
    value = 0
    for c in text:
        value = value * 64 + BASE64[c]
    return value


def freedict_documents(dict_path):
    """The Polish definitions of a FreeDict Polish-English dictionary (dictd format), each
    headword a document. An entry is its headword line, then for each sense an English line and
    the Polish definition; the definition's labels of field and style ("(geografia, geograficzny)")
    are left out."""
    index_path = re.sub(r"\.dict(\.dz)?$", ".index", dict_path)
    data = read_bytes(dict_path) if not dict_path.endswith(".dz") else gzip.decompress(read_bytes(dict_path))
    entries, read = {}, set()
    with open(index_path, encoding="utf-8") as index:
        for line in index:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 3 or fields[0].startswith("00database"):
                continue
            offset, length = dict_number(fields[1]), dict_number(fields[2])
            if offset in read:
                continue
            read.add(offset)
            entry = data[offset:offset + length].decode("utf-8", errors="replace")
            lines = entry.strip("\n").split("\n")
            definitions = []
            for definition in lines[2::2]:
                definition = re.sub(r"^\s*(\([^()]*\)\s*)+", "", definition).strip().lstrip("…").rstrip(";").strip()
                if definition:
                    definitions.append(definition)
            entries.setdefault(fields[0], []).extend(definitions)
    for headword in sorted(entries):
        yield "freedict:" + headword, polish_paragraphs(entries[headword])


FOLD = str.maketrans("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "acelnoszzACELNOSZZ")


def checked_against_word_forms(documents, word_forms_path):
    """The documents without the lines that would teach or measure wrongly:

    - lines with a word typed without the Polish letters it needs: a spelling that is no form
      while its lettered form is ("sie", "usmiechnal", "wezlow"), unless the text has the spelling
      at least twice more often than its lettered forms (an English word: "zone" beside "żonę");
    - in the general text, lines without a Polish letter whose words are mostly no Polish forms:
      headings left in English in a partly translated book ("Setting Up Munin")."""
    counts = {}
    for _, text, _ in documents:
        for word in WORD.findall(text):
            word = word.lower()
            counts[word] = counts.get(word, 0) + 1
    plain_words = {w for w in counts if polish_letter_count(w) == 0}
    lettered_count = {}
    for word, count in counts.items():
        if polish_letter_count(word) > 0:
            folded = word.translate(FOLD)
            lettered_count[folded] = lettered_count.get(folded, 0) + count
    known, have_lettered_form = set(), set()
    with open(word_forms_path, encoding="utf-8", errors="replace") as forms:
        for form in forms:
            form = form.strip().lower()
            if form in plain_words:
                known.add(form)
            elif polish_letter_count(form) > 0:
                folded = form.translate(FOLD)
                if folded in plain_words:
                    have_lettered_form.add(folded)
    typed_without_letters = {w for w in have_lettered_form - known if lettered_count.get(w, 0) + 2 > counts[w]}

    def kept(line, general):
        words = [w.lower() for w in WORD.findall(line)]
        if any(w in typed_without_letters for w in words):
            return False
        return not general or polish_letter_count(line) > 0 or 2 * sum(w in known for w in words) > len(words)
    return [(name, "\n".join(line for line in text.split("\n") if kept(line, held_out == "general")), held_out)
            for name, text, held_out in documents]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--man", action="append", default=[], help="a folder of Polish man pages")
    parser.add_argument("--fortunes", help="the folder of Polish fortune files")
    parser.add_argument("--tex-docs", help="the TeX documentation folder (texlive-lang-polish)")
    parser.add_argument("--gnome-help", help="the Polish GNOME help folder (gnome-user-docs)")
    parser.add_argument("--handbook", help="the Polish HTML Debian handbook folder (debian-handbook)")
    parser.add_argument("--emacs-tutorial", help="Emacs's Polish tutorial (emacs-common); a pattern may name it")
    parser.add_argument("--vim-tutor", help="Vim's Polish tutor in UTF-8 (vim-runtime); a pattern may name it")
    parser.add_argument("--freedict", help="the Polish-English FreeDict dictionary, .dict.dz (dict-freedict-pol-eng)")
    parser.add_argument("--word-forms", help="Polish word forms, one a line (wpolish): lines with a word typed "
                        "without its Polish letters are left out, and so are the general text's lines without a "
                        "Polish letter unless most of their words are Polish")
    parser.add_argument("--out-dir", required=True)
    args = parser.parse_args()

    # Man pages and fortunes: held out in test.txt. The general text: held out in general.txt.
    documents = [(name, text, "test") for name, text in man_documents(args.man)]
    if args.fortunes:
        documents += [(name, text, "test") for name, text in fortune_documents(args.fortunes)]
    if not documents:
        sys.exit("prepare_corpus: no man pages or fortunes found")
    general_sources = [
        (args.tex_docs, tex_documents), (args.gnome_help, gnome_help_documents), (args.handbook, handbook_documents),
        (args.emacs_tutorial, emacs_tutorial_documents), (args.vim_tutor, vim_tutor_documents),
        (args.freedict, freedict_documents),
    ]
    general = []
    for pattern, read in general_sources:
        if pattern is None:
            continue
        # A pattern names a file in a folder of the program's version: the newest is read.
        paths = sorted(glob.glob(pattern))
        if not paths:
            sys.exit("prepare_corpus: %s is missing" % pattern)
        path = paths[-1]
        found = [(name, text, "general") for name, text in read(path)]
        if not any(text for _, text, _ in found):
            sys.exit("prepare_corpus: no Polish text found in %s" % path)
        general += found
    documents += general
    if args.word_forms:
        documents = checked_against_word_forms(documents, args.word_forms)

    os.makedirs(args.out_dir, exist_ok=True)
    splits = ("train", "tune", "test", "general")
    outputs = {split: open(os.path.join(args.out_dir, split + ".txt.part"), "w", encoding="utf-8") for split in splits}
    # Translators' credits, bug-report footers and navigation recur on hundreds of pages: counted once.
    paragraphs_written = set()
    for name, text, held_out in documents:
        kept = []
        for paragraph in text.split("\n"):
            if paragraph.strip() and paragraph not in paragraphs_written:
                paragraphs_written.add(paragraph)
                kept.append(paragraph)
        if kept:
            split = split_of(name)
            outputs[held_out if split == "test" else split].write("\n".join(kept) + "\n\f\n")
    for split, f in outputs.items():
        f.close()
        os.replace(f.name, os.path.join(args.out_dir, split + ".txt"))


if __name__ == "__main__":
    main()
