#include "uninstall/core/uninstall_procedure.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/core/install_layout.h"
#include "uninstall/tests/core/fake_file_system.h"
#include "uninstall/tests/core/folder_box_cases.h"

namespace vantrel::testing {
namespace {

const std::wstring kFolder(layout::kInstallFolder);
const std::wstring kShortcut = L"C:\\users\\person\\Desktop\\Vantrel.lnk";
const std::wstring kStartMenuShortcut = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Vantrel.lnk";

class UninstallProcedureTest : public ::testing::Test {
protected:
    // What setup leaves behind: the program and the snippet files, the rich-text control in
    // the system folder, the shortcut.
    void InstallStandardLayout() {
        for (const auto& file : layout::InstalledFiles()) files.AddFile(std::wstring(file.destination));
        files.AddFile(kShortcut);
        files.AddFile(kStartMenuShortcut);
    }

    UninstallOutcome Run() { return procedure.Run(kFolder); }

    bool CallMade(const std::wstring& call) const {
        return std::find(files.calls.begin(), files.calls.end(), call) != files.calls.end();
    }
    std::size_t CallIndex(const std::wstring& call) const {
        return static_cast<std::size_t>(std::find(files.calls.begin(), files.calls.end(), call) - files.calls.begin());
    }

    FakeFileSystem files;
    FakeShell shell;
    FakeProgramsList programs;
    RecordingStatus status;
    UninstallProcedure procedure{files, shell, programs, status, kFolder};
};

TEST(LookupFinds, PlainFilesAlwaysAndOtherEntriesOnlyWhenAskedFor) {
    EXPECT_TRUE(LookupFinds(kAttributeNormal, kAttributeNormal));
    EXPECT_TRUE(LookupFinds(kAttributeReadOnly | kAttributeArchive, kAttributeNormal));
    EXPECT_FALSE(LookupFinds(kAttributeHidden, kAttributeNormal));
    EXPECT_FALSE(LookupFinds(kAttributeSystem, kAttributeNormal));
    EXPECT_FALSE(LookupFinds(kAttributeDirectory, kAttributeNormal));
    EXPECT_TRUE(LookupFinds(kAttributeDirectory, kAttributeDirectory));
    EXPECT_TRUE(LookupFinds(kAttributeArchive, kAttributeDirectory));
    EXPECT_FALSE(LookupFinds(kAttributeDirectory | kAttributeHidden, kAttributeDirectory));
}

TEST_F(UninstallProcedureTest, AStandardInstallIsRemovedCompletelyAndTheSystemFolderKeepsItsFiles) {
    InstallStandardLayout();
    Run();
    EXPECT_FALSE(files.Exists(kFolder));
    EXPECT_TRUE(files.Under(kFolder).empty());
    EXPECT_FALSE(files.Exists(kShortcut));
    EXPECT_FALSE(files.Exists(kStartMenuShortcut));
    EXPECT_FALSE(programs.listed);
    EXPECT_TRUE(files.Exists(L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX"));
    EXPECT_TRUE(procedure.Run(kFolder).Complete()) << "and again: nothing is left to remove";
    EXPECT_TRUE(files.Exists(L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.DEP"));
    // The label showed every file before it went, and the folder last.
    ASSERT_EQ(status.shown.size(), layout::ProgramFiles().size() + 2) << "the uninstaller too";
    EXPECT_EQ(status.shown.back(), kFolder);
    for (const auto& file : layout::InstalledFiles()) {
        const std::wstring path(file.destination);
        if (path.starts_with(kFolder + L"\\")) {
            EXPECT_NE(std::find(status.shown.begin(), status.shown.end(), path), status.shown.end()) << path;
        }
    }
}

TEST_F(UninstallProcedureTest, WithoutTheInstallFolderOnlyTheShortcutGoes) {
    files.AddFile(kShortcut);
    files.AddFile(L"C:\\Program Files\\Other\\keep.txt");
    Run();
    EXPECT_FALSE(files.Exists(kShortcut));
    EXPECT_TRUE(files.Exists(L"C:\\Program Files\\Other\\keep.txt"));
    EXPECT_TRUE(status.shown.empty());
    const auto removals = std::count_if(files.calls.begin(), files.calls.end(), [](const std::wstring& call) {
        return call.starts_with(L"delete ") || call.starts_with(L"rmdir ") || call.starts_with(L"set ");
    });
    EXPECT_EQ(removals, 1);
}

TEST_F(UninstallProcedureTest, AHiddenOrSystemInstallFolderIsNotFoundAndStays) {
    for (const std::uint32_t attributes : {kAttributeHidden, kAttributeSystem}) {
        FakeFileSystem fresh;
        files = fresh;
        files.AddFolder(kFolder, attributes);
        files.AddFile(kFolder + L"\\Keyboard.exe");
        Run();
        EXPECT_TRUE(files.Exists(kFolder + L"\\Keyboard.exe")) << attributes;
    }
}

TEST_F(UninstallProcedureTest, FilesOfEveryKindLoseTheirAttributesAndGo) {
    const std::pair<const wchar_t*, std::uint32_t> kinds[] = {
        {L"plain.rtf", kAttributeNormal},
        {L"archived.rtf", kAttributeArchive},
        {L"read-only.rtf", kAttributeReadOnly},
        {L"hidden.rtf", kAttributeHidden},
        {L"system.rtf", kAttributeSystem},
        {L"all.rtf", kAttributeReadOnly | kAttributeHidden | kAttributeSystem | kAttributeArchive},
    };
    for (const auto& [name, attributes] : kinds) files.AddFile(kFolder + L"\\" + name, attributes);
    files.AddFolder(kFolder + L"\\read-only folder", kAttributeReadOnly);
    files.AddFolder(kFolder + L"\\hidden system folder", kAttributeHidden | kAttributeSystem);
    files.AddFile(kFolder + L"\\hidden system folder\\inner.rtf", kAttributeReadOnly);
    files.AddFolder(kFolder, kAttributeReadOnly);

    Run();
    EXPECT_FALSE(files.Exists(kFolder));
    for (const auto& [name, attributes] : kinds) {
        const std::wstring path = kFolder + L"\\" + name;
        EXPECT_LT(CallIndex(L"set " + path + L"=0"), CallIndex(L"delete " + path)) << "cleared first: " << path;
    }
}

TEST_F(UninstallProcedureTest, FoldersNestedSeveralDeepAreEmptiedAndRemovedDepthFirst) {
    const std::wstring a = kFolder + L"\\a", ab = a + L"\\b", abc = ab + L"\\c", abcd = abc + L"\\d";
    files.AddFile(kFolder + L"\\1.rtf");
    files.AddFile(abcd + L"\\deep.rtf", kAttributeHidden);
    files.AddFile(abc + L"\\c.rtf");
    files.AddFile(ab + L"\\z.rtf");
    files.AddFolder(kFolder + L"\\empty");
    files.AddFile(kFolder + L"\\z.rtf");
    files.AddFile(kShortcut);

    Run();
    EXPECT_FALSE(files.Exists(kFolder));
    EXPECT_FALSE(files.Exists(kShortcut));
    // A sub-folder goes before the entries that follow it in its parent's listing, and every
    // folder after all of its entries; the shortcut only once the whole tree is gone.
    EXPECT_LT(CallIndex(L"rmdir " + a), CallIndex(L"delete " + kFolder + L"\\z.rtf"));
    EXPECT_LT(CallIndex(L"rmdir " + abcd), CallIndex(L"delete " + ab + L"\\z.rtf"));
    EXPECT_LT(CallIndex(L"delete " + abcd + L"\\deep.rtf"), CallIndex(L"rmdir " + abcd));
    EXPECT_LT(CallIndex(L"rmdir " + abc), CallIndex(L"rmdir " + ab));
    EXPECT_LT(CallIndex(L"rmdir " + kFolder + L"\\empty"), CallIndex(L"rmdir " + kFolder));
    EXPECT_LT(CallIndex(L"rmdir " + kFolder), CallIndex(L"delete " + kShortcut));
}

// A keyboard still running holds its file. Whatever stays, the installed uninstaller and the
// entry in the list of installed programs stay with it: they are the way to finish later.
TEST_F(UninstallProcedureTest, AFileInUseStaysWithItsFoldersTheUninstallerAndTheEntryAndIsNamed) {
    InstallStandardLayout();
    files.AddFile(kFolder + L"\\sub\\deeper\\log.txt");
    files.AddFile(kFolder + L"\\sub\\other.txt");
    files.AddFile(kFolder + L"\\zzz\\after.txt");
    files.HoldOpen(kFolder + L"\\Keyboard.exe");
    files.HoldOpen(kFolder + L"\\sub\\deeper\\log.txt");

    const UninstallOutcome outcome = Run();
    EXPECT_EQ(files.Under(kFolder), (std::vector<std::wstring>{kFolder + L"\\Keyboard.exe", kFolder + L"\\sub",
                                                             kFolder + L"\\sub\\deeper",
                                                             kFolder + L"\\sub\\deeper\\log.txt",
                                                             kFolder + L"\\Uninstall.exe"}));
    EXPECT_TRUE(programs.listed);
    EXPECT_FALSE(files.Exists(kShortcut));
    EXPECT_FALSE(outcome.Complete());
    EXPECT_EQ(outcome.stayed, (std::vector<std::wstring>{kFolder + L"\\Keyboard.exe", kFolder + L"\\sub\\deeper\\log.txt"}));

    // The keyboard closed, the uninstall run again through the entry finishes the job.
    files.Release(kFolder + L"\\Keyboard.exe");
    files.Release(kFolder + L"\\sub\\deeper\\log.txt");
    EXPECT_TRUE(Run().Complete());
    EXPECT_FALSE(files.Exists(kFolder));
    EXPECT_FALSE(programs.listed);
}

TEST(IncompleteRemovalMessageTest, NamesWhatStayedAndHowToFinish) {
    const UninstallOutcome one{{L"C:\\Program Files\\Vantrel\\Keyboard.exe"}};
    const std::wstring text = IncompleteRemovalMessage(one);
    EXPECT_NE(text.find(L"    C:\\Program Files\\Vantrel\\Keyboard.exe\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"Close it, then uninstall Vantrel again"), std::wstring::npos);

    UninstallOutcome many;
    for (int i = 0; i < 20; ++i) many.stayed.push_back(L"C:\\Program Files\\Vantrel\\" + std::to_wstring(i) + L".rtf");
    const std::wstring long_ = IncompleteRemovalMessage(many);
    EXPECT_NE(long_.find(L"\\11.rtf"), std::wstring::npos);
    EXPECT_EQ(long_.find(L"\\12.rtf"), std::wstring::npos);
    EXPECT_NE(long_.find(L"and 8 more"), std::wstring::npos);
}

// The installed uninstaller that handed over to its copy still runs from its file, waiting for
// the result: it goes last, moved out of the way, and the folder and the entry go after it.
TEST_F(UninstallProcedureTest, TheRunningInstalledUninstallerGoesLastAndThenTheFolderAndTheEntry) {
    InstallStandardLayout();
    const std::wstring uninstaller = kFolder + L"\\Uninstall.exe";
    files.HoldOpen(uninstaller);
    EXPECT_TRUE(Run().Complete());
    EXPECT_FALSE(files.Exists(kFolder));
    EXPECT_FALSE(programs.listed);
    EXPECT_EQ(files.setAside, std::vector<std::wstring>{uninstaller});
    const std::size_t removed = CallIndex(L"remove uninstaller " + uninstaller);
    for (const std::wstring_view name : layout::ProgramFiles())
        EXPECT_LT(CallIndex(L"delete " + kFolder + L"\\" + std::wstring(name)), removed);
    EXPECT_LT(removed, CallIndex(L"rmdir " + kFolder));
}

TEST_F(UninstallProcedureTest, AnUninstallerThatCannotBeMovedKeepsTheFolderAndTheEntry) {
    InstallStandardLayout();
    files.HoldOpen(kFolder + L"\\Uninstall.exe");
    files.canSetAside = false;
    const UninstallOutcome outcome = Run();
    EXPECT_EQ(outcome.stayed, std::vector<std::wstring>{kFolder});
    EXPECT_EQ(files.Under(kFolder), std::vector<std::wstring>{kFolder + L"\\Uninstall.exe"});
    EXPECT_TRUE(programs.listed);
}

TEST_F(UninstallProcedureTest, AMissingShortcutOrDesktopDeletesNothingElse) {
    files.AddFile(L"C:\\users\\person\\Desktop\\Other.lnk");
    Run();
    EXPECT_TRUE(files.Exists(L"C:\\users\\person\\Desktop\\Other.lnk"));

    files.AddFile(kShortcut);
    shell.desktop.reset();
    Run();
    EXPECT_TRUE(files.Exists(kShortcut));
}

TEST_F(UninstallProcedureTest, AHiddenSystemOrReadOnlyShortcutStaysAsItIs) {
    for (const std::uint32_t attributes : {kAttributeHidden, kAttributeSystem, kAttributeReadOnly}) {
        files.AddFile(kShortcut, attributes);
        Run();
        ASSERT_TRUE(files.Exists(kShortcut)) << attributes;
        EXPECT_EQ(files.AttributesOf(kShortcut), attributes);
    }
    files.AddFolder(kShortcut);
    Run();
    EXPECT_TRUE(files.Exists(kShortcut)) << "a folder of that name is no shortcut";
}

TEST_F(UninstallProcedureTest, ALinkInTheInstallFolderGoesAndItsTargetStaysUntouched) {
    InstallStandardLayout();
    const std::wstring target = L"C:\\users\\person\\Documents";
    files.AddFile(target + L"\\letter.rtf", kAttributeReadOnly);
    files.AddFile(target + L"\\photos\\1.jpg", kAttributeHidden);
    files.AddFile(L"C:\\users\\person\\notes.txt", kAttributeReadOnly);
    files.AddFolderLink(kFolder + L"\\Documents", target);
    files.AddFolderLink(kFolder + L"\\sub\\Documents again", target);
    files.AddFileLink(kFolder + L"\\notes.txt", L"C:\\users\\person\\notes.txt");

    Run();
    EXPECT_FALSE(files.Exists(kFolder)) << "the links themselves went";
    EXPECT_FALSE(files.Exists(kShortcut));
    ASSERT_TRUE(files.Exists(target + L"\\letter.rtf"));
    EXPECT_EQ(files.AttributesOf(target + L"\\letter.rtf"), kAttributeReadOnly);
    ASSERT_TRUE(files.Exists(target + L"\\photos\\1.jpg"));
    EXPECT_EQ(files.AttributesOf(target + L"\\photos\\1.jpg"), kAttributeHidden);
    ASSERT_TRUE(files.Exists(L"C:\\users\\person\\notes.txt"));
    EXPECT_EQ(files.AttributesOf(L"C:\\users\\person\\notes.txt"), kAttributeReadOnly);
    EXPECT_EQ(files.AttributesOf(target), kAttributeDirectory);
}

TEST_F(UninstallProcedureTest, AnInstallFolderThatIsALinkGoesAloneAndItsTargetStays) {
    const std::wstring target = L"C:\\users\\person\\Documents";
    files.AddFile(target + L"\\letter.rtf");
    files.AddFolderLink(kFolder, target);
    files.AddFile(kShortcut);

    Run();
    EXPECT_FALSE(files.Exists(kFolder));
    EXPECT_TRUE(files.Exists(target + L"\\letter.rtf"));
    EXPECT_FALSE(files.Exists(kShortcut));
}

// The folder box can hold anything by the time of the click: only the install folder itself,
// however it is spelled, is ever removed. The shortcuts go in every case; the entry in the list
// of installed programs goes with the folder.
TEST_F(UninstallProcedureTest, OnlyTheInstallFolderItselfIsEverRemoved) {
    for (const auto& [box, removes] : kFolderBoxCases) {
        FakeFileSystem world;
        FakeShell desktop;
        RecordingStatus shown;
        for (const auto& file : layout::InstalledFiles()) world.AddFile(std::wstring(file.destination));
        world.AddFile(kFolder + L"\\sub\\notes.txt");
        AddBystanders(world);
        world.AddFile(kShortcut);
        world.AddFile(kStartMenuShortcut);
        const std::size_t before = world.Under(L"C:").size();

        FakeProgramsList programs;
        const UninstallOutcome outcome = UninstallProcedure(world, desktop, programs, shown, kFolder).Run(box);
        const std::string label(box.begin(), box.end());
        EXPECT_EQ(outcome.Complete(), removes) << label;
        EXPECT_FALSE(world.Exists(kShortcut)) << label;
        EXPECT_FALSE(world.Exists(kStartMenuShortcut)) << label;
        EXPECT_EQ(programs.listed, !removes) << label;
        for (const std::wstring& bystander : kBystanders) EXPECT_TRUE(world.Exists(bystander)) << label;
        EXPECT_TRUE(world.Exists(L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX")) << label;
        if (removes) {
            EXPECT_FALSE(world.Exists(kFolder)) << label;
        } else {
            EXPECT_TRUE(world.Exists(kFolder + L"\\sub\\notes.txt")) << label;
            EXPECT_EQ(world.Under(L"C:").size(), before - 2) << label << ": only the shortcuts go";
            EXPECT_TRUE(shown.shown.empty()) << label;
            EXPECT_EQ(outcome.stayed, std::vector<std::wstring>{kFolder}) << label;
        }
    }
}

}  // namespace
}  // namespace vantrel::testing
