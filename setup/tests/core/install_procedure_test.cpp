#include "setup/core/install_procedure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/core/install_layout.h"
#include "setup/tests/core/fakes.h"

namespace vantrel::setup::testing {
namespace {

const std::wstring kSetupFolder = L"D:\\medium";
const std::wstring kDesktop = L"C:\\users\\ewa\\Desktop";
const std::wstring kStartMenu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
// The files for the system folder come first in InstalledFiles(), so this count is also the index
// of the first file for the install folder, which is the uninstaller. FullRun depends on that
// order.
constexpr std::size_t kSystemFiles = layout::kSystemFiles.size();

// Records each step as a line of text; a step may be made to fail, and the window may be closed
// at a given step.
class RecordingSteps final : public SetupSteps {
public:
    explicit RecordingSteps(FakePump& pump) : pump_(pump) {}

    std::vector<std::wstring> log;
    std::wstring failAt;     // a step's line: that step throws
    std::wstring closeAt;    // a step's line: the window is closed during that step
    bool folderPresent = false;
    std::vector<Shortcut> shortcuts;

    void SetButtonCaption(const std::wstring& caption) override { Do(L"caption " + caption); }
    void StartRuntimeSupport(const std::wstring& program, bool quiet) override {
        Do(L"start " + program + (quiet ? L" quietly" : L""));
    }
    void FocusWindow() override { Do(L"focus"); }
    void CheckReplaceable(const std::wstring&, const std::wstring& destination, layout::CopyRule) override {
        Do(L"check " + destination);
    }
    void CopyItem(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule) override {
        Do(L"copy " + source + L" -> " + destination);
        // Pushed after Do, so a copy made to fail leaves no rule; after a full run the list
        // matches InstalledFiles() index by index.
        rules.push_back(rule);
    }
    std::vector<layout::CopyRule> rules;
    void RegisterLibrary(const std::wstring& path) override { Do(L"register " + path); }
    bool FolderPresent(const std::wstring& path) override {
        Do(L"folder? " + path);
        return folderPresent;
    }
    void CreateFolder(const std::wstring& path) override { Do(L"mkdir " + path); }
    std::wstring DesktopFolder() override {
        Do(L"desktop");
        return kDesktop;
    }
    std::wstring StartMenuFolder() override {
        Do(L"start menu");
        return kStartMenu;
    }
    void Create_ShortCut(const Shortcut& made) override {
        Do(L"shortcut " + made.file);
        shortcuts.push_back(made);
    }
    std::uint64_t FileSize(const std::wstring&) override { return 1000; }
    std::wstring ProductVersion() override { return L"1.2.3"; }
    void RegisterUninstall(const UninstallEntry& made) override {
        Do(L"register uninstall");
        entry = made;
    }
    void ShowDesktop() override { Do(L"show desktop"); }
    UninstallEntry entry;

    // Lets the procedure mark its event passes and waits in the same log.
    void NotePass() { log.push_back(L"events"); }

private:
    // The line is logged before anything is thrown, so a failing step is the last line of the log.
    // Closing the window only sets the flag: the step still completes, and the install notices at
    // its next event pass.
    void Do(const std::wstring& line) {
        log.push_back(line);
        if (line == closeAt) pump_.stop = true;
        if (line == failAt) throw SetupError(7, L"test", L"failed: " + line);
    }

    FakePump& pump_;
};

class InstallTest : public ::testing::Test {
protected:
    InstallTest() {
        // A wait makes a number of passes that depends on the clock, so passes in a row are logged
        // as one events line. The test for an empty log comes first because back() must not be
        // called on an empty vector.
        pump.onPass = [this](int) {
            if (steps.log.empty() || steps.log.back() != L"events") steps.NotePass();
        };
    }
    InstallResult Run() { return RunInstall(kSetupFolder, steps, pump, clock); }

    std::vector<std::wstring> Copies(std::size_t from, std::size_t to) const {
        std::vector<std::wstring> lines;
        for (std::size_t i = from; i < to; ++i) {
            const auto& item = layout::InstalledFiles()[i];
            lines.push_back(L"copy " + kSetupFolder + std::wstring(item.source) + L" -> " + std::wstring(item.destination));
        }
        return lines;
    }

    // The complete log of an install that is not quiet, on a system without the install folder.
    // Tests derive their variants by erasing or cutting lines, and some pick lines by index, so a
    // line added near the front shifts what full[1], full[6] and full[8] mean.
    std::vector<std::wstring> FullRun() const {
        const std::size_t all = layout::InstalledFiles().size();
        std::vector<std::wstring> lines{L"caption Copying Files", L"start D:\\medium\\Support\\RtSupport.exe", L"events",
                                        L"focus"};
        const auto add = [&](std::vector<std::wstring> more) { lines.insert(lines.end(), more.begin(), more.end()); };
        add(Copies(0, kSystemFiles));
        add({L"register C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX", L"folder? C:\\Program Files\\Vantrel",
             L"mkdir C:\\Program Files\\Vantrel"});
        // All checks come before the first copy into the install folder: if the last file turns
        // out to be in use, none of the earlier ones has been replaced yet.
        for (std::size_t i = kSystemFiles; i < all; ++i)
            lines.push_back(L"check " + std::wstring(layout::InstalledFiles()[i].destination));
        add({L"events"});
        add(Copies(kSystemFiles, kSystemFiles + 1));  // the uninstaller, and at once the entry
        add({L"register uninstall"});
        add(Copies(kSystemFiles + 1, all));
        add({L"events", L"desktop", L"shortcut " + kDesktop + L"\\Vantrel.lnk", L"start menu",
             L"shortcut " + kStartMenu + L"\\Vantrel.lnk", L"events", L"show desktop"});
        return lines;
    }

    // The order of declaration matters: pump takes the clock's address and steps keeps a reference
    // to pump, and members are built from top to bottom and destroyed in reverse.
    FakeClock clock;
    FakePump pump{&clock};
    RecordingSteps steps{pump};
};

// A system in miniature whose steps complain when what they need is not in place yet: a copy
// into a folder that does not exist, a library registered before it is there, a shortcut to a
// program not yet installed, the desktop shown before the shortcut is on it.
class MiniatureSystem final : public SetupSteps {
public:
    std::set<std::wstring> files;
    // The install folder is not among them, so a copy into it is reported as a problem unless
    // CreateFolder ran first.
    std::set<std::wstring> folders{L"C:\\WINDOWS\\SYSTEM32", L"C:\\Program Files", kDesktop, kStartMenu};
    std::vector<std::wstring> registered;
    std::vector<std::wstring> problems;
    bool supportStarted = false;
    bool desktopShown = false;

    // The step that fails, counted from 1 over every step that changes or asks the system; 0: none.
    int failAtStep = 0;
    int stepsTaken = 0;

    void SetButtonCaption(const std::wstring&) override {}
    void StartRuntimeSupport(const std::wstring&, bool) override {
        Step();
        supportStarted = true;
    }
    void FocusWindow() override {}
    void CheckReplaceable(const std::wstring&, const std::wstring& destination, layout::CopyRule) override {
        Step();
        // The model starts without files, so a destination found here was copied during this run,
        // which means that its check came too late.
        if (files.count(destination) && copiedIntoTheInstallFolder)
            problems.push_back(L"checked after the install folder was changed: " + destination);
    }
    void CopyItem(const std::wstring&, const std::wstring& destination, layout::CopyRule) override {
        Step();
        if (layout::InInstallFolder(destination)) copiedIntoTheInstallFolder = true;
        if (!supportStarted) problems.push_back(L"copied before the runtime support started: " + destination);
        if (!folders.count(destination.substr(0, destination.rfind(L'\\'))))
            problems.push_back(L"copied into a missing folder: " + destination);
        files.insert(destination);
    }
    void RegisterLibrary(const std::wstring& path) override {
        Step();
        if (!files.count(path)) problems.push_back(L"registered before it was in place: " + path);
        registered.push_back(path);
    }
    bool FolderPresent(const std::wstring& path) override { return folders.count(path) > 0; }
    void CreateFolder(const std::wstring& path) override {
        Step();
        folders.insert(path);
    }
    std::wstring DesktopFolder() override {
        Step();
        return kDesktop;
    }
    std::wstring StartMenuFolder() override {
        Step();
        return kStartMenu;
    }
    void Create_ShortCut(const Shortcut& shortcut) override {
        Step();
        if (!files.count(shortcut.target)) problems.push_back(L"a shortcut to a missing program: " + shortcut.target);
        if (!folders.count(shortcut.workingFolder)) problems.push_back(L"a shortcut into a missing folder");
        files.insert(shortcut.file);
    }
    // Every file of the medium is 2000 bytes.
    std::uint64_t FileSize(const std::wstring& path) override { return path.starts_with(kSetupFolder) ? 2000 : 0; }
    std::wstring ProductVersion() override { return L"1.2.3"; }
    void RegisterUninstall(const UninstallEntry& made) override {
        Step();
        if (!files.count(layout::UninstallerPath())) problems.push_back(L"listed before its uninstaller is in place");
        entries.push_back(made);
    }
    std::vector<UninstallEntry> entries;
    void ShowDesktop() override {
        Step();
        if (!files.count(kDesktop + L"\\Vantrel.lnk")) problems.push_back(L"the desktop shown before the shortcut");
        desktopShown = true;
    }

    // Whether what is on the system can be removed through the entry in the list of installed
    // programs: no program file or shortcut is there, or the entry is, and its uninstaller. (The
    // uninstaller alone, when the entry could not be written, goes with the medium's.)
    bool RemovableThroughTheEntry() const {
        // System folder files do not count, so RICHTX32.OCX alone passes as nothing installed; nor
        // does the uninstaller, which is copied just before the entry is written.
        const bool installed = std::any_of(files.begin(), files.end(), [](const std::wstring& file) {
            return (layout::InInstallFolder(file) && file != layout::UninstallerPath()) || file.ends_with(L"\\Vantrel.lnk");
        });
        return !installed || (!entries.empty() && files.count(layout::UninstallerPath()));
    }

private:
    // Every counted method calls this before it changes the model, so a failing step leaves no
    // trace of itself. With failAtStep at 0 the comparison cannot hold, because the count is at
    // least 1 here.
    void Step() {
        if (++stepsTaken == failAtStep) throw SetupError(7, L"test", L"step " + std::to_wstring(stepsTaken) + L" failed");
    }
    bool copiedIntoTheInstallFolder = false;
};

TEST(InstallOnASystem, EachStepFindsWhatItNeedsAndTheWholeLayoutEndsUpInPlace) {
    MiniatureSystem system;
    FakeClock clock;
    FakePump pump{&clock};
    const InstallResult result = RunInstall(kSetupFolder, system, pump, clock);
    EXPECT_EQ(result.outcome, InstallOutcome::Finished);
    EXPECT_EQ(system.problems, std::vector<std::wstring>{});
    for (const auto& item : layout::InstalledFiles())
        EXPECT_TRUE(system.files.count(std::wstring(item.destination))) << std::string(item.destination.begin(), item.destination.end());
    EXPECT_EQ(system.registered, std::vector<std::wstring>{L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX"});
    EXPECT_TRUE(system.files.count(kStartMenu + L"\\Vantrel.lnk"));
    ASSERT_EQ(system.entries.size(), 1u);
    EXPECT_EQ(system.entries[0].uninstallString, L"\"C:\\Program Files\\Vantrel\\Uninstall.exe\"");
    EXPECT_EQ(system.entries[0].quietUninstallString, L"\"C:\\Program Files\\Vantrel\\Uninstall.exe\" /quiet");
    // Integer division drops the fraction and the last + 1 makes it a whole KiB: 16 files of 2000
    // bytes are 32000 bytes or 31.25 KiB, so 31 + 1 = 32. The formula would be one too high only
    // for a total that 1024 divides, which takes a multiple of 64 files.
    EXPECT_EQ(system.entries[0].estimatedSizeKiB, (layout::ProgramFiles().size() + 1) * 2000 / 1024 + 1)
        << "the size of what it installs into the install folder";
    EXPECT_TRUE(system.desktopShown);
    // Each event pass moves the clock by 0.001 s, which shortens the time left for WaitForEvents,
    // so the sum may fall slightly below 2.1.
    EXPECT_GE(pump.waited, 2.1 - 0.01) << "0.1 s before the program files, 1 s before and after the shortcut";
}

TEST(UninstallEntry, NamesTheProgramItsVersionIconFolderAndQuotedUninstallerAndRoundsTheSizeUp) {
    // 1025 bytes are one more than 1 KiB and round up to 2, while 0 bytes must stay 0; adding 1
    // after a plain division would get the second wrong.
    const UninstallEntry entry = LayoutUninstallEntry(L"1.0.0", 1025);
    EXPECT_EQ(entry.displayName, L"Vantrel");
    EXPECT_EQ(entry.displayVersion, L"1.0.0");
    EXPECT_EQ(entry.publisher, L"Vantrel");
    EXPECT_EQ(entry.displayIcon, L"C:\\Program Files\\Vantrel\\Keyboard.exe");
    EXPECT_EQ(entry.installLocation, L"C:\\Program Files\\Vantrel");
    EXPECT_EQ(entry.uninstallString, L"\"C:\\Program Files\\Vantrel\\Uninstall.exe\"");
    EXPECT_EQ(entry.estimatedSizeKiB, 2u);
    EXPECT_EQ(LayoutUninstallEntry(L"1.0.0", 0).estimatedSizeKiB, 0u);
}

TEST_F(InstallTest, BothShortcutsStartTheInstalledKeyboardInItsFolder) {
    Run();
    ASSERT_EQ(steps.shortcuts.size(), 2u);
    EXPECT_EQ(steps.shortcuts[0].file, kDesktop + L"\\Vantrel.lnk");
    EXPECT_EQ(steps.shortcuts[1].file, kStartMenu + L"\\Vantrel.lnk");
    for (const Shortcut& shortcut : steps.shortcuts) {
        EXPECT_EQ(shortcut.target, L"C:\\Program Files\\Vantrel\\Keyboard.exe");
        EXPECT_EQ(shortcut.workingFolder, L"C:\\Program Files\\Vantrel");
        EXPECT_EQ(shortcut.windowStyle, 0);
        EXPECT_EQ(shortcut.iconFile, L"C:\\Program Files\\Vantrel\\Keyboard.exe");
        EXPECT_EQ(shortcut.iconIndex, 0);
    }
}

TEST_F(InstallTest, AnInstallFolderThatIsPresentIsUsedAsItIs) {
    steps.folderPresent = true;
    EXPECT_EQ(Run().outcome, InstallOutcome::Finished);
    std::vector<std::wstring> expected = FullRun();
    // The folder is still asked about and every check still runs; creating it is the one step that
    // drops out.
    std::erase(expected, L"mkdir C:\\Program Files\\Vantrel");
    EXPECT_EQ(steps.log, expected);
}

TEST_F(InstallTest, TheFirstErrorEndsTheInstallAndNoLaterStepIsTaken) {
    const std::vector<std::wstring> full = FullRun();
    // The failures are spread over the whole run, from starting the runtime support through
    // copies, a check and the entry to the last shortcut and the desktop. full[full.size() - 3] is
    // the Start menu shortcut, since the final event pass and the showing of the desktop follow
    // it.
    for (const std::wstring& failing :
         {full[1], Copies(0, 1)[0], full[6], full[8], L"check " + layout::ProgramPath(), std::wstring(L"register uninstall"),
          Copies(16, 17)[0], full[full.size() - 3], full.back()}) {
        steps.log.clear();
        steps.failAt = failing;
        const InstallResult result = Run();
        ASSERT_EQ(result.outcome, InstallOutcome::Failed) << std::string(failing.begin(), failing.end());
        ASSERT_TRUE(result.error.has_value());
        EXPECT_EQ(result.error->Description(), L"failed: " + failing);
        ASSERT_FALSE(steps.log.empty());
        EXPECT_EQ(steps.log.back(), failing);
        const std::vector<std::wstring> before(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(steps.log.size()));
        EXPECT_EQ(steps.log, before);
    }
}

TEST_F(InstallTest, AnUpgradeOverARunningKeyboardStopsBeforeAnythingInTheInstallFolderChanges) {
    steps.failAt = L"check " + layout::ProgramPath();
    ASSERT_EQ(Run().outcome, InstallOutcome::Failed);
    // Copies into the system folder and the creation of the install folder are in the log by now;
    // only a copy into the install folder would break the rule.
    for (const std::wstring& line : steps.log)
        EXPECT_FALSE(line.starts_with(L"copy ") && line.find(L"-> C:\\Program Files\\Vantrel\\") != std::wstring::npos)
            << std::string(line.begin(), line.end());
    EXPECT_EQ(std::count(steps.log.begin(), steps.log.end(), L"register uninstall"), 0);
}

TEST_F(InstallTest, TheSystemFolderKeepsWhatItHasAndTheInstallFolderIsUpgraded) {
    Run();
    ASSERT_EQ(steps.rules.size(), layout::InstalledFiles().size());
    for (std::size_t i = 0; i < steps.rules.size(); ++i) {
        const bool inInstallFolder = layout::InInstallFolder(layout::InstalledFiles()[i].destination);
        EXPECT_EQ(steps.rules[i],
                  inInstallFolder ? layout::CopyRule::ReplaceWhenDifferent : layout::CopyRule::KeepPresent) << i;
    }
}

// For an administrator's deployment: the same steps, but nothing in view, no pauses, the focus
// and the other windows left as they are.
TEST_F(InstallTest, AQuietInstallPausesForNothingAndLeavesTheFocusAndTheDesktopAlone) {
    EXPECT_EQ(RunInstall(kSetupFolder, steps, pump, clock, {.quiet = true}).outcome, InstallOutcome::Finished);
    std::vector<std::wstring> expected = FullRun();
    std::erase(expected, L"focus");
    std::erase(expected, L"show desktop");
    std::erase(expected, L"events");
    expected[1] += L" quietly";
    // Index 2 still comes right after the start line, because the focus and events lines erased
    // above all stood behind it.
    expected.insert(expected.begin() + 2, L"events");  // once, after starting the runtime support
    EXPECT_EQ(steps.log, expected);
    EXPECT_EQ(pump.waited, 0.0);
}

// Whatever step fails, what is on the system can be removed through the entry in the list of
// installed programs (or the medium's uninstaller, which removes the install folder, both
// shortcuts and the entry): once anything of the install is there, the entry and its
// uninstaller are too.
TEST(InstallOnASystem, EveryStepThatFailsLeavesWhatIsThereRemovableThroughTheEntry) {
    // A run without a fault gives the number of steps, which bounds the loop below; a counted step
    // added to the procedure is thus covered without a change here.
    MiniatureSystem whole;
    FakeClock clock;
    FakePump pump{&clock};
    ASSERT_EQ(RunInstall(kSetupFolder, whole, pump, clock).outcome, InstallOutcome::Finished);
    ASSERT_GT(whole.stepsTaken, 30);
    // The first round fails at the start of the runtime support, the last at showing the desktop.
    // When writing the entry itself fails, the uninstaller is the only file in the install folder,
    // which RemovableThroughTheEntry accepts.
    for (int failing = 1; failing <= whole.stepsTaken; ++failing) {
        MiniatureSystem system;
        system.failAtStep = failing;
        EXPECT_EQ(RunInstall(kSetupFolder, system, pump, clock).outcome, InstallOutcome::Failed) << failing;
        EXPECT_TRUE(system.RemovableThroughTheEntry()) << "step " << failing << " failed";
        EXPECT_EQ(system.problems, std::vector<std::wstring>{}) << failing;
    }
}

TEST_F(InstallTest, ClosingTheWindowStopsTheInstallAtTheNextEventPass) {
    const std::vector<std::wstring> full = FullRun();
    // Closed at index 1, the install ends at the pass right after it, three lines in. Closed at
    // index 6, it ends after the checks and before any copy into the install folder. full.size() -
    // 4 is the Start menu lookup, so both shortcuts are still made but the desktop is not shown.
    for (const std::size_t closing : {std::size_t{1}, std::size_t{6}, full.size() - 4}) {
        steps.log.clear();
        // The round before left it true, which would stop this run at its first pass.
        pump.stop = false;
        steps.closeAt = full[closing];
        EXPECT_EQ(Run().outcome, InstallOutcome::Stopped);
        auto pass = std::find(full.begin() + static_cast<std::ptrdiff_t>(closing), full.end(), L"events");
        ASSERT_NE(pass, full.end());
        EXPECT_EQ(steps.log, std::vector<std::wstring>(full.begin(), pass + 1));
    }
}

TEST(WaitSecondsTest, WaitsAtLeastTheTimeWhileLettingEventsThrough) {
    FakeClock clock;
    FakePump pump(&clock);
    const double start = clock.now;
    Wait_Seconds(1.0f, pump, clock);
    // The fake clock moves only through the pump, so a wait that did not keep calling the pump
    // would not end.
    EXPECT_GE(clock.now - start, 1.0);
    EXPECT_GE(pump.passes, 1);

    const int passes = pump.passes;
    Wait_Seconds(0.0f, pump, clock);
    EXPECT_EQ(pump.passes, passes) << "no time to wait";
}

TEST(WaitSecondsTest, EventsPassAllThroughTheWaitAndClosingTheWindowEndsIt) {
    FakeClock clock;
    // Events arrive every 10 ms: each ends the wait for events early.
    struct ShortWaits final : EventPump {
        FakeClock& clock;
        int passes = 0;
        explicit ShortWaits(FakeClock& c) : clock(c) {}
        void DoEvents() override { ++passes; }
        // Capped at 0.01 s, so a wait of 1 s would take about a hundred rounds, and pass 30 falls
        // near 0.3 s.
        void WaitForEvents(double seconds) override { clock.now += std::min(seconds, 0.01); }
        // True at exactly 30 passes and false again at 31, so a wait that looked at it less often
        // than once a pass could miss it.
        bool StopRequested() const override { return passes == 30; }
    } waits(clock);
    EXPECT_THROW(Wait_Seconds(1.0f, waits, clock), InstallStopped);
    EXPECT_EQ(waits.passes, 30);
}

}  // namespace
}  // namespace vantrel::setup::testing
