// Restoring Polish letters in the pane, over a pane in memory and the restorer's small fixture
// lexicon (in which "sad" becomes "sąd" after "przed" and stays "sad" after "w").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_window_ports.h"
#include "keyboard/core/as_you_type.h"
#include "keyboard/core/restorer_on_demand.h"
#include "keyboard/core/restoring_commands.h"
#include "restorer/platform/lexicon_file.h"

namespace vantrel::testing {
namespace {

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

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

class RestoringTest : public ::testing::Test {
protected:
    // Types `text` at the caret, as a person does: the pane types each character, then reports it.
    void TypeInto(std::u16string_view text) {
        for (char16_t c : text) {
            const wchar_t typed = c;
            pane.ReplaceSelection(std::wstring_view(&typed, 1));
            asYouType.CharacterTyped(pane, c);
        }
    }
    // A Backspace the pane acts on itself: a key, so the pane reports a change first.
    void Backspace() {
        asYouType.PaneChanged();
        pane.steps.push_back(pane.text);
        pane.text.erase(static_cast<std::size_t>(--pane.caret), 1);
        pane.anchor = pane.caret;
        asYouType.CharacterTyped(pane, u'\b');
    }
    void NewPane(std::u16string_view text = u"") {
        log.clear();
        pane.steps.clear();
        pane.Set(Wide(text), static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(text.size()));
    }

    FixtureSource source{VANTREL_FIXTURE_LEXICON};
    std::vector<std::string> reports;
    RestorerOnDemand restorer{source, [this](const std::string& message) { reports.push_back(message); }};
    AsYouType asYouType{restorer};
    CallLog log;
    FakeEditPane pane{log};
};

TEST_F(RestoringTest, RestoresTheWholeTextOrOnlyTheSelection) {
    NewPane(u"Idę w sad. Stanął przed sad. Zazolc gesla jazn!");
    pane.Select(0, 0);
    ASSERT_TRUE(RestoreSelectionOrAll(restorer, pane));
    EXPECT_EQ(pane.text, L"Idę w sad. Stanął przed sąd. Zażółć gęślą jaźń!");

    NewPane(u"przed sad, przed sad");
    pane.Select(11, 9);  // the second "przed sad" only
    ASSERT_TRUE(RestoreSelectionOrAll(restorer, pane));
    EXPECT_EQ(pane.text, L"przed sad, przed s\u0105d");
    EXPECT_EQ(pane.SelectionStart(), 11);
    EXPECT_EQ(pane.SelectionLength(), 9);
    EXPECT_EQ(source.opened, 1) << "the lexicon is opened once, on first use";
}

TEST_F(RestoringTest, AsYouTypeIsOffUntilSwitchedOn) {
    TypeInto(u"przed sad ");
    EXPECT_EQ(pane.text, L"przed sad ");
    EXPECT_EQ(source.opened, 0) << "nothing is opened for a feature that is off";
}

TEST_F(RestoringTest, AsYouTypeRestoresAWordWhenItEndsKeepingCaseAndTheWordsWithPolishLetters) {
    asYouType.Switch(true);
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
        NewPane();
        TypeInto(typed);
        EXPECT_EQ(pane.text, Wide(shown)) << std::string(typed.begin(), typed.end());
        EXPECT_EQ(pane.SelectionStart(), static_cast<std::int32_t>(shown.size())) << "the caret stays after it";
    }
}

TEST_F(RestoringTest, TakingBackAChangeRightAfterPutsBackWhatWasTypedAndKeepsIt) {
    asYouType.Switch(true);
    TypeInto(u"przed sad ");
    ASSERT_EQ(pane.text, L"przed sąd ");
    ASSERT_TRUE(asYouType.TakeBackTypedChange(pane));
    EXPECT_EQ(pane.text, L"przed sad ");
    EXPECT_EQ(pane.SelectionStart(), 10);

    // The word was kept as typed: ending it again leaves it so.
    Backspace();
    TypeInto(u",");
    EXPECT_EQ(pane.text, L"przed sad,");
    EXPECT_FALSE(asYouType.TakeBackTypedChange(pane)) << "nothing was changed to take back";

    // Not right after: something typed since, and Backspace is the pane's own again.
    TypeInto(u" przed sad ");
    TypeInto(u"w");
    EXPECT_FALSE(asYouType.TakeBackTypedChange(pane));
    EXPECT_EQ(pane.text, L"przed sad, przed sąd w");
}

TEST_F(RestoringTest, AfterThePaneChangedOtherwiseTheChangeIsNoLongerTakenBack) {
    asYouType.Switch(true);
    TypeInto(u"przed sad ");
    ASSERT_EQ(pane.text, L"przed sąd ");
    // A click elsewhere and back leaves the caret and the length as they were.
    asYouType.PaneChanged();
    EXPECT_FALSE(asYouType.TakeBackTypedChange(pane));
    EXPECT_EQ(pane.text, L"przed sąd ");
}

TEST_F(RestoringTest, ABackspaceThatLeavesASpaceBeforeTheCaretEndsNoWord) {
    TypeInto(u"przed sad x");  // typed while restoring was off
    asYouType.Switch(true);
    Backspace();
    EXPECT_EQ(pane.text, L"przed sad ");
}

TEST_F(RestoringTest, AWordsOtherFormsAreOfferedMostLikelyFirstAndOneCanBeChosen) {
    NewPane(u"Zielona laczka rośnie.");
    const auto forms = FormsAt(restorer, pane, 10);
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->begin, 8u);
    EXPECT_EQ(forms->end, 14u);
    ASSERT_GE(forms->forms.size(), 2u);
    EXPECT_EQ(forms->forms[0], u"łączka");
    UseForm(pane, *forms, 1);
    EXPECT_EQ(pane.text, L"Zielona " + Wide(forms->forms[1]) + L" rośnie.");
    EXPECT_FALSE(FormsAt(restorer, pane, 3).has_value()) << "a word with no other form offers none";

    // A form chosen after the word has changed under the menu is not written.
    NewPane(u"Zielona laczka rośnie.");
    const auto stale = FormsAt(restorer, pane, 10);
    ASSERT_TRUE(stale);
    NewPane(u"Zielona lak rośnie.");
    UseForm(pane, *stale, 0);
    EXPECT_EQ(pane.text, L"Zielona lak rośnie.");
}

class WithoutLexiconTest : public RestoringTest {
protected:
    FixtureSource missing{"/nonexistent/lexicon"};
    RestorerOnDemand noRestorer{missing, [this](const std::string& message) { reports.push_back(message); }};
    AsYouType noAsYouType{noRestorer};
};

TEST_F(WithoutLexiconTest, SaysSoOnceAndTheFeatureSwitchesOff) {
    noAsYouType.Switch(true);
    NewPane(u"przed sad");
    pane.ReplaceSelection(L" ");
    noAsYouType.CharacterTyped(pane, u' ');
    EXPECT_EQ(pane.text, L"przed sad ");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].empty());
    EXPECT_FALSE(noAsYouType.On());
    EXPECT_FALSE(noRestorer.Usable());
    EXPECT_FALSE(RestoreSelectionOrAll(noRestorer, pane));
    EXPECT_EQ(reports.size(), 1u) << "said once";
    EXPECT_EQ(missing.opened, 1);
}

TEST_F(WithoutLexiconTest, AMenuLookingForAWordsFormsSaysNothingTheFirstRestoreDoes) {
    NewPane(u"przed sad");
    EXPECT_FALSE(FormsAt(noRestorer, pane, 7));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(noRestorer.Usable()) << "not yet said";
    EXPECT_FALSE(RestoreSelectionOrAll(noRestorer, pane));
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace vantrel::testing
