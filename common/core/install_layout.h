// Where Vantrel lives once installed, and what the setup medium holds. Setup and uninstall both
// hold these constants; the keyboard holds none of them and finds its files beside itself.
#pragma once

#include <array>
#include <string_view>

namespace vantrel::layout {

// Fixed paths, written as they stand and never looked up from the system's settings.
inline constexpr std::wstring_view kInstallFolder = L"C:\\Program Files\\Vantrel";
inline constexpr std::wstring_view kSystemFolder = L"C:\\WINDOWS\\SYSTEM32";

// The desktop shortcut: the desktop folder + "\" + name + extension.
inline constexpr std::wstring_view kShortcutName = L"Vantrel";
inline constexpr std::wstring_view kShortcutExtension = L".lnk";

// The keyboard program, as installed.
inline constexpr std::wstring_view kProgramFileName = L"Keyboard.exe";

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

struct InstalledFile {
    std::wstring_view source;       // relative to the setup folder, joined to it as it stands
    std::wstring_view destination;  // full path
};

// The installed file set, in the order setup copies it.
inline constexpr std::array<InstalledFile, 21> kInstalledFiles{{
    {L"\\Support\\RICHTX32.DEP", L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.DEP"},
    {L"\\Support\\RICHTX32.OCX", L"C:\\WINDOWS\\SYSTEM32\\RICHTX32.OCX"},
    {L"\\Files\\1.rtf", L"C:\\Program Files\\Vantrel\\1.rtf"},
    {L"\\Files\\2.rtf", L"C:\\Program Files\\Vantrel\\2.rtf"},
    {L"\\Files\\3.rtf", L"C:\\Program Files\\Vantrel\\3.rtf"},
    {L"\\Files\\4.rtf", L"C:\\Program Files\\Vantrel\\4.rtf"},
    {L"\\Files\\5.rtf", L"C:\\Program Files\\Vantrel\\5.rtf"},
    {L"\\Files\\6.rtf", L"C:\\Program Files\\Vantrel\\6.rtf"},
    {L"\\Files\\7.rtf", L"C:\\Program Files\\Vantrel\\7.rtf"},
    {L"\\Files\\8.rtf", L"C:\\Program Files\\Vantrel\\8.rtf"},
    {L"\\Files\\9.rtf", L"C:\\Program Files\\Vantrel\\9.rtf"},
    {L"\\Files\\11.rtf", L"C:\\Program Files\\Vantrel\\11.rtf"},
    {L"\\Files\\22.rtf", L"C:\\Program Files\\Vantrel\\22.rtf"},
    {L"\\Files\\33.rtf", L"C:\\Program Files\\Vantrel\\33.rtf"},
    {L"\\Files\\44.rtf", L"C:\\Program Files\\Vantrel\\44.rtf"},
    {L"\\Files\\55.rtf", L"C:\\Program Files\\Vantrel\\55.rtf"},
    {L"\\Files\\66.rtf", L"C:\\Program Files\\Vantrel\\66.rtf"},
    {L"\\Files\\77.rtf", L"C:\\Program Files\\Vantrel\\77.rtf"},
    {L"\\Files\\88.rtf", L"C:\\Program Files\\Vantrel\\88.rtf"},
    {L"\\Files\\99.rtf", L"C:\\Program Files\\Vantrel\\99.rtf"},
    {L"\\Files\\Keyboard.exe", L"C:\\Program Files\\Vantrel\\Keyboard.exe"},
}};

}  // namespace vantrel::layout
