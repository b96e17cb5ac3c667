// Where Vantrel lives once installed, and what the setup medium holds: the one list of the
// installed files, used by setup, the uninstaller, the keyboard (its snippet files) and the tests.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::layout {

// Fixed paths, written as they stand and never looked up from the system's settings.
inline constexpr std::wstring_view kInstallFolder = L"C:\\Program Files\\Vantrel";
inline constexpr std::wstring_view kSystemFolder = L"C:\\WINDOWS\\SYSTEM32";

// The shortcuts, on the desktop and in the Start menu (the common programs folder): the folder +
// "\" + name + extension.
inline constexpr std::wstring_view kShortcutName = L"Vantrel";
inline constexpr std::wstring_view kShortcutExtension = L".lnk";

// The keyboard program, as installed.
inline constexpr std::wstring_view kProgramFileName = L"Keyboard.exe";
// The Polish-letter restorer's lexicon, which the keyboard and the command-line restorer read
// beside themselves; the restorer on the command line; the data's licences.
inline constexpr std::wstring_view kLexiconFileName = L"polish.lexicon";
inline constexpr std::wstring_view kRestoreProgramFileName = L"vantrel-restore.exe";
inline constexpr std::wstring_view kNoticeFileName = L"NOTICE.txt";

// The rich-text control library, registered after it is copied, from the system folder.
inline constexpr std::wstring_view kRichTextLibrary = L"RICHTX32.OCX";

// The shortcut's show command (every value but 1, 3 and 7 opens a normal window) and the index
// of its icon in the program file.
inline constexpr int kShortcutWindowStyle = 0;
inline constexpr int kShortcutIconIndex = 0;

// The setup medium: setup.exe at its root, the runtime-support installer and the rich-text
// control under \Support, the keyboard and its snippet files under \Files, the uninstaller at
// the root. Relative paths begin with a backslash and are joined to the setup folder as they stand.
inline constexpr std::wstring_view kSetupProgramFileName = L"setup.exe";
inline constexpr std::wstring_view kUninstallProgramFileName = L"Uninstall.exe";
inline constexpr std::wstring_view kSupportFolder = L"\\Support\\";
inline constexpr std::wstring_view kFilesFolder = L"\\Files\\";
// Started before anything is copied; checks that the system has the rich-text control the
// keyboard needs.
inline constexpr std::wstring_view kRuntimeSupportInstaller = L"RtSupport.exe";

// The rich-text control's files, from \Support to the system folder.
inline constexpr std::array<std::wstring_view, 2> kSystemFiles{L"RICHTX32.DEP", kRichTextLibrary};

// The snippet files, one letter each, in the keyboard's loading order: the capitals
// Ą Ć Ę Ł Ń Ó Ś Ź Ż as 1 to 9, then the small letters as 11 and 22 to 99.
inline constexpr std::array<std::wstring_view, 18> kSnippetFiles{
    L"1.rtf",  L"2.rtf",  L"3.rtf",  L"4.rtf",  L"5.rtf",  L"6.rtf",  L"7.rtf",  L"8.rtf",  L"9.rtf",
    L"11.rtf", L"22.rtf", L"33.rtf", L"44.rtf", L"55.rtf", L"66.rtf", L"77.rtf", L"88.rtf", L"99.rtf",
};

// What the install folder holds, from \Files, in the order setup copies it: the snippet files,
// the lexicon, the licences, the restorer and, last, the keyboard program.
std::vector<std::wstring_view> ProgramFiles();

// What setup does with a file already present at a destination.
enum class CopyRule {
    // Left as it is, whatever it holds: the rich-text control in the system folder may be
    // another program's too, of whatever version it needs.
    KeepPresent,
    // Replaced when its size or content differs from the medium's, so that installing from a
    // newer medium upgrades; an identical one is left alone.
    ReplaceWhenDifferent,
};

struct InstalledFile {
    std::wstring source;       // relative to the setup folder, joined to it as it stands
    std::wstring destination;  // full path
    CopyRule rule = CopyRule::KeepPresent;
};

// Every file setup installs, in the order it copies them: the system folder's, then the
// install folder's: first the uninstaller, from the medium's root (once it is in place the
// install is listed among the installed programs, and stays removable whatever fails later),
// then the program files.
const std::vector<InstalledFile>& InstalledFiles();

// Whether a destination lies in the install folder.
bool InInstallFolder(std::wstring_view destination);

// The installed keyboard program and uninstaller: the install folder + "\" + the file name.
std::wstring ProgramPath();
std::wstring UninstallerPath();

// A shortcut in `folder` (the desktop, the Start menu's programs): + "\" + name + extension.
std::wstring ShortcutPath(std::wstring_view folder);

// The entry in the system's list of installed programs ("Apps & features"), under
// HKEY_LOCAL_MACHINE in the registry view of 32-bit programs, where a 32-bit installer's belongs.
inline constexpr std::wstring_view kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vantrel";
inline constexpr std::wstring_view kDisplayName = L"Vantrel";
inline constexpr std::wstring_view kPublisher = L"Vantrel";

// The switch that makes setup and the uninstaller work without a window, for administrators'
// deployment tools; the entry's QuietUninstallString runs the installed uninstaller with it.
inline constexpr std::wstring_view kQuietSwitch = L"/quiet";

}  // namespace vantrel::layout
