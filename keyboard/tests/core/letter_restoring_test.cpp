// Restoring Polish letters in the pane, over a pane in memory and the restorer's small fixture
// lexicon (in which "sad" becomes "sąd" after "przed" and stays "sad" after "w").
#include "keyboard/core/letter_restoring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/core/install_layout.h"
#include "restorer/platform/lexicon_file.h"

namespace vantrel::testing {
namespace {

// A pane in memory whose every change is a step that can be taken back.
class FakePane final : public RestorablePane {
public:
    std::u16string text;
    std::size_t selectionBegin = 0, selectionEnd = 0;
    std::vector<std::u16string> steps;  // the text before each step

    std::u16string Text(std::size_t begin, std::size_t end) override { return text.substr(begin, end - begin); }
    std::size_t TextLength() override { return text.size(); }
    std::pair<std::size_t, std::size_t> Selection() override { return {selectionBegin, selectionEnd}; }
    void ChangeLetters(const std::vector<restorer::LetterChange>& changes) override {
        steps.push_back(text);
        for (const auto& change : changes) text[change.position] = change.letter;
    }
    void TakeBackLastStep(std::size_t caret) override {
        ASSERT_FALSE(steps.empty());
        text = steps.back();
        steps.pop_back();
        selectionBegin = selectionEnd = caret;
    }

    // Typing at the caret, as the pane does before the character reaches restoring.
    void Type(char16_t character) {
        steps.push_back(text);
        text.insert(selectionBegin, 1, character);
        selectionEnd = ++selectionBegin;
    }
    void Backspace() {
        steps.push_back(text);
        text.erase(--selectionBegin, 1);
        selectionEnd = selectionBegin;
    }
    void CaretAtEnd() { selectionBegin = selectionEnd = text.size(); }
};

class FixtureSource final : public LexiconSource {
public:
    explicit FixtureSource(std::string path) : path_(std::move(path)) {}
    int opened = 0;
    const restorer::Lexicon* Open(std::string& error) override {
        ++opened;
        file_ = restorer::LexiconFile::Open(path_, error);
        return file_ ? &file_->lexicon() : nullptr;
    }

private:
    std::string path_;
    std::unique_ptr<restorer::LexiconFile> file_;
};

class LetterRestoringTest : public ::testing::Test {
protected:
    // Types `text` at the caret, as a person does, letting restoring see each character.
    void TypeInto(std::u16string_view text) {
        for (char16_t c : text) {
            pane.Type(c);
            restoring.CharacterTyped(pane, c);
        }
    }

    FixtureSource source{VANTREL_FIXTURE_LEXICON};
    std::vector<std::string> reports;
    LetterRestoring restoring{source, [this](const std::string& message) { reports.push_back(message); }};
    FakePane pane;
};

TEST_F(LetterRestoringTest, RestoresTheWholeTextOrOnlyTheSelectionInOneStep) {
    pane.text = u"Idę w sad. Stanął przed sad. Zazolc gesla jazn!";
    ASSERT_TRUE(restoring.RestoreSelectionOrAll(pane));
    EXPECT_EQ(pane.text, u"Idę w sad. Stanął przed sąd. Zażółć gęślą jaźń!");
    EXPECT_EQ(pane.steps.size(), 1u) << "one undo takes it all back";

    pane = FakePane{};
    pane.text = u"przed sad, przed sad";
    pane.selectionBegin = 11;  // the second "przed sad" only
    pane.selectionEnd = pane.text.size();
    ASSERT_TRUE(restoring.RestoreSelectionOrAll(pane));
    EXPECT_EQ(pane.text, u"przed sad, przed s\u0105d");
    EXPECT_EQ(pane.Selection(), (std::pair<std::size_t, std::size_t>{11, pane.text.size()}));
    EXPECT_EQ(source.opened, 1) << "the lexicon is opened once, on first use";
}

TEST_F(LetterRestoringTest, AsYouTypeIsOffUntilSwitchedOn) {
    TypeInto(u"przed sad ");
    EXPECT_EQ(pane.text, u"przed sad ");
    EXPECT_EQ(source.opened, 0) << "nothing is opened for a feature that is off";
}

TEST_F(LetterRestoringTest, AsYouTypeRestoresAWordWhenItEndsKeepingCaseAndTheWordsWithPolishLetters) {
    restoring.SetAsYouType(true);
    const struct {
        std::u16string typed, shown;
    } cases[] = {
        {u"przed sad ", u"przed sąd "},
        {u"Przed sad.", u"Przed sąd."},
        {u"PRZED SAD\r", u"PRZED SĄD\r"},
        {u"w sad ", u"w sad "},
        {u"przed s\u0105d ", u"przed sąd "},
        {u"zazolc ", u"zażółć "},
        {u"przed sadx ", u"przed sadx "},
    };
    for (const auto& [typed, shown] : cases) {
        pane = FakePane{};
        TypeInto(typed);
        EXPECT_EQ(pane.text, shown) << std::string(typed.begin(), typed.end());
        EXPECT_EQ(pane.Selection().first, shown.size()) << "the caret stays after what was typed";
    }
}

TEST_F(LetterRestoringTest, TakingBackAChangeRightAfterPutsBackWhatWasTypedAndKeepsIt) {
    restoring.SetAsYouType(true);
    TypeInto(u"przed sad ");
    ASSERT_EQ(pane.text, u"przed sąd ");
    ASSERT_TRUE(restoring.TakeBackTypedChange(pane));
    EXPECT_EQ(pane.text, u"przed sad ");
    EXPECT_EQ(pane.Selection(), (std::pair<std::size_t, std::size_t>{10, 10}));

    // The word was kept as typed: ending it again leaves it so.
    pane.Backspace();
    restoring.Forget();
    TypeInto(u",");
    EXPECT_EQ(pane.text, u"przed sad,");
    EXPECT_FALSE(restoring.TakeBackTypedChange(pane)) << "nothing was changed to take back";

    // Not right after: something typed since, and Backspace is the pane's own again.
    TypeInto(u" przed sad ");
    TypeInto(u"w");
    EXPECT_FALSE(restoring.TakeBackTypedChange(pane));
    EXPECT_EQ(pane.text, u"przed sad, przed sąd w");
}

TEST_F(LetterRestoringTest, ABackspaceThatLeavesASpaceBeforeTheCaretEndsNoWord) {
    TypeInto(u"przed sad x");  // typed while restoring was off
    restoring.SetAsYouType(true);
    pane.Backspace();
    restoring.CharacterTyped(pane, u'\b');
    EXPECT_EQ(pane.text, u"przed sad ");
}

TEST_F(LetterRestoringTest, AWordsOtherFormsAreOfferedMostLikelyFirstAndOneCanBeChosen) {
    pane.text = u"Zielona laczka rośnie.";
    const auto forms = restoring.FormsAt(pane, 10);
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->begin, 8u);
    EXPECT_EQ(forms->end, 14u);
    ASSERT_GE(forms->forms.size(), 2u);
    EXPECT_EQ(forms->forms[0], u"łączka");
    restoring.UseForm(pane, *forms, 1);
    EXPECT_EQ(pane.text, u"Zielona " + forms->forms[1] + u" rośnie.");
    EXPECT_FALSE(restoring.FormsAt(pane, 3).has_value()) << "a word with no other form offers none";
}

TEST(LetterRestoringLexicon, TheInstallLayoutNamesTheFileTheRestorerLooksFor) {
    const std::string name = restorer::LexiconFile::kFileName;
    EXPECT_EQ(layout::kLexiconFileName, std::wstring(name.begin(), name.end()));
}

TEST(LetterRestoringWithoutLexicon, SaysSoOnceAndTheFeatureSwitchesOff) {
    FixtureSource missing{"/nonexistent/polish.lexicon"};
    std::vector<std::string> reports;
    LetterRestoring restoring{missing, [&](const std::string& message) { reports.push_back(message); }};
    restoring.SetAsYouType(true);
    FakePane pane;
    pane.text = u"przed sad";
    pane.CaretAtEnd();
    pane.Type(u' ');
    restoring.CharacterTyped(pane, u' ');
    EXPECT_EQ(pane.text, u"przed sad ");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].empty());
    EXPECT_FALSE(restoring.AsYouType());
    EXPECT_FALSE(restoring.Usable());
    EXPECT_FALSE(restoring.RestoreSelectionOrAll(pane));
    EXPECT_EQ(reports.size(), 1u) << "said once";
    EXPECT_EQ(missing.opened, 1);
}

TEST(LetterRestoringWithoutLexicon, AMenuLookingForAWordsFormsSaysNothingTheFirstRestoreDoes) {
    FixtureSource missing{"/nonexistent/polish.lexicon"};
    std::vector<std::string> reports;
    LetterRestoring restoring{missing, [&](const std::string& message) { reports.push_back(message); }};
    FakePane pane;
    pane.text = u"przed sad";
    EXPECT_FALSE(restoring.FormsAt(pane, 7));
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(restoring.RestoreSelectionOrAll(pane));
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace vantrel::testing
