"""The extraction of Polish running text for the lexicon builder (restorer/builder/prepare_corpus.py)."""
import gzip
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "builder"))
import prepare_corpus as pc  # noqa: E402


class SplitTest(unittest.TestCase):
    def test_documents_keep_the_split_that_the_held_out_figures_were_measured_on(self):
        # Moving a document between the sets would make today's figures incomparable with earlier ones.
        for name, split in [("fortune:7thguard", "test"), ("fortune:pratchett", "test"), ("fortune:dowcipy", "train"),
                            ("fortune:seneka", "tune")]:
            self.assertEqual(pc.split_of(name), split, name)


class FortuneTest(unittest.TestCase):
    def fortunes(self, name, text):
        folder = tempfile.mkdtemp()
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)
        return dict(pc.fortune_documents(folder))["fortune:" + name]

    CHAT = ("<ala> wiesz, że ten serwer działa?\n<ola> no juz wiem ze tak\n<ala> świetnie\n"
            "Zwykła linia bez liter też zostaje\n%\n")

    def test_chat_lines_typed_without_polish_letters_are_left_out(self):
        for name in ("dowcipy", "7thguard"):  # counted, held out
            kept = self.fortunes(name, self.CHAT)
            self.assertIn("wiesz, że", kept)
            self.assertIn("świetnie", kept)
            self.assertIn("Zwykła linia", kept)
            self.assertNotIn("juz wiem", kept)

    def test_chat_lines_are_told_from_dialogue(self):
        for line in ["12:03 <@nick> no", "[17:34] (nick): brrr", "<nick> i co", "14:35 < jack_> pedagogika?",
                     "* nick is back"]:
            self.assertTrue(pc.is_chat_line(line), line)
        for line in ["Konsultantka: A w jakiej jest Pan taryfie?", "- A pan?", "(Tom, 5 lat)", "> W: Restartuje"]:
            self.assertFalse(pc.is_chat_line(line), line)


class DecodeTest(unittest.TestCase):
    def test_each_polish_charset_is_read(self):
        text = "Zażółć gęślą jaźń"
        self.assertEqual(pc.decode(text.encode("utf-8")), text)
        self.assertEqual(pc.decode(text.encode("iso-8859-2")), text)
        self.assertEqual(pc.decode(text.encode("cp1250")), text)
        self.assertEqual(pc.decode(text.encode("cp1250"), "windows-1250"), text)


class LatexTest(unittest.TestCase):
    def test_text_without_code_mathematics_and_command_names(self):
        source = r"""
\section{Wstęp}
Tekst z~\emph{wyróżnieniem}, jak opisano w~rozdziale~\ref{r:2}. % komentarz
Litery: \k{a}, \'{o}, \.z, \l{}, \L ódź ,,cytat'' -- myślnik.
\begin{verbatim}
\kod niepotrzebny
\end{verbatim}
\begin{example}
Przykład kodu
\end{example}
Wzór $a+b$ znika.

\section{Drugi}
Druga część \index{hasło} tekstu.
"""
        sections = [[" ".join(p.split()) for p in section] for section in pc.latex_sections(source)]
        self.assertEqual(sections[1][0], "Wstęp")
        first = " ".join(sections[1])
        self.assertIn("Tekst z wyróżnieniem, jak opisano w rozdziale .", first)
        self.assertIn("ą, ó, ż, ł, Ł ódź", first)
        self.assertIn('"cytat" - myślnik', first)
        self.assertIn("Wzór znika.", first)
        for gone in ("komentarz", "kod", "Przykład", "r:2", "\\", "$"):
            self.assertNotIn(gone, first)
        self.assertEqual(sections[2], ["Drugi", "Druga część tekstu."])


class MarkupTest(unittest.TestCase):
    def test_blocks_become_paragraphs_without_code_or_navigation(self):
        page = ('<html><head><title>Tytuł</title></head><body><p>Pierwszy akapit <tt>ls</tt> tu.'
                '<pre>kod\n</pre><div class="docnav"><div>Następny</div><a>Poprzedni</a></div>'
                '<p>Naciśnij <key>Ctrl</key><key>Alt</key>.</body></html>')
        paragraphs = [p.strip() for p in pc.markup_paragraphs(page, pc.HTML_SKIPPED, ("docnav",)) if p.strip()]
        self.assertEqual(paragraphs, ["Pierwszy akapit ls tu.", "Naciśnij  Ctrl Alt."])

    def test_general_paragraphs_leave_out_syntax_filler_and_short_plain_lines(self):
        self.assertTrue(pc.is_general_paragraph("Kliknij przycisk, aby zamknąć okno."))
        self.assertTrue(pc.is_general_paragraph("Inne programy do wyszukiwania"))
        self.assertFalse(pc.is_general_paragraph("generic/weekday"))
        self.assertFalse(pc.is_general_paragraph(r"\pdfobj useobjnum liczba {dane}"))
        self.assertFalse(pc.is_general_paragraph("Treść punktu siedem, " * 8))
        self.assertFalse(pc.is_general_paragraph("The file is read by the program when it starts."))


class WordFormsTest(unittest.TestCase):
    def check(self, documents):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as forms:
            forms.write("inne\nprogramy\ndo\nwyszukiwania\nSetting\nsię\nuśmiechnął\nżonę\nzmienić\n")
        try:
            return [text.split("\n") for _, text, _ in pc.checked_against_word_forms(documents, forms.name)]
        finally:
            os.unlink(forms.name)

    def test_lines_with_a_word_typed_without_its_letters_are_left_out_of_every_set(self):
        lines = "Chuck Norris usmiechnal sie.\nNie da się zmienić.\nUśmiechnął się."
        for held_out in ("test", "general"):
            self.assertEqual(self.check([("a", lines, held_out)]), [["Nie da się zmienić.", "Uśmiechnął się."]])

    def test_a_plain_spelling_the_text_has_far_more_often_is_a_word_of_its_own(self):
        zones = "\n".join(["Plik zone opisuje strefę."] * 3)
        kept = self.check([("man:a", zones, "test"), ("man:b", "Ma żonę.", "test")])
        self.assertEqual(kept, [zones.split("\n"), ["Ma żonę."]])

    def test_general_lines_without_polish_letters_need_mostly_polish_words(self):
        documents = [("handbook:a", "Inne programy do wyszukiwania\n10.9. Network Diagnosis Tools\nSetting Up Munin\n"
                      "Zażółć gęślą jaźń", "general"), ("man:a", "Network Diagnosis Tools", "test")]
        self.assertEqual(self.check(documents), [["Inne programy do wyszukiwania", "Zażółć gęślą jaźń"],
                                                 ["Network Diagnosis Tools"]])


class FreedictTest(unittest.TestCase):
    def test_polish_definitions_without_headwords_english_or_labels(self):
        entries = [("Biebrza", "Biebrza /bjˈɛbʒa/ <pn>\nBiebrza\n(geografia, geograficzny) rzeka w Polsce, dopływ Narwi;\n"),
                   ("Bibiana", "Bibiana /bʲi/ <pn>\n1. Bibiana\n(geografia) miejscowość we Włoszech;\n"
                               "2. Viviana, Vivien\nimię żeńskie;\n")]
        folder = tempfile.mkdtemp()
        data, index = b"", []
        digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

        def number(value):
            text = ""
            while True:
                text = digits[value % 64] + text
                value //= 64
                if value == 0:
                    return text
        for headword, entry in entries:
            raw = entry.encode("utf-8")
            index.append("%s\t%s\t%s\n" % (headword, number(len(data)), number(len(raw))))
            data += raw
        with gzip.open(os.path.join(folder, "pol-eng.dict.dz"), "wb") as f:
            f.write(data)
        with open(os.path.join(folder, "pol-eng.index"), "w", encoding="utf-8") as f:
            f.write("00databaseshort\tA\tB\n" + "".join(index))
        documents = dict(pc.freedict_documents(os.path.join(folder, "pol-eng.dict.dz")))
        self.assertEqual(documents, {"freedict:Biebrza": "rzeka w Polsce, dopływ Narwi",
                                     "freedict:Bibiana": "miejscowość we Włoszech\nimię żeńskie"})


if __name__ == "__main__":
    unittest.main()
