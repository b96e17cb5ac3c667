// The numbered errors of the setup program. Each carries a number, a source and a description;
// the first one raised ends the install, and the message box shows its number and description.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel::setup {

class SetupError : public std::exception {
public:
    // `systemPart` is the part of the description that came from the system (see SystemPart),
    // kept so that an error can be told again about another file.
    SetupError(std::int32_t number, std::wstring_view source, std::wstring description,
               std::wstring systemPart = {});

    std::int32_t Number() const { return number_; }
    const std::wstring& Source() const { return source_; }
    const std::wstring& Description() const { return description_; }
    const std::wstring& SystemPart() const { return systemPart_; }
    // What the person can do about it, shown after the description; often empty.
    const std::wstring& Hint() const { return hint_; }
    void SetHint(std::wstring hint) { hint_ = std::move(hint); }
    const char* what() const noexcept override { return "setup error"; }

private:
    std::int32_t number_;
    std::wstring source_;
    std::wstring description_;
    std::wstring systemPart_;
    std::wstring hint_;
};

// The file class's errors.
inline constexpr std::wstring_view kFileErrorSource = L"Win32File Object";
inline constexpr std::int32_t kUnknownFileError = 45600;  // any other failure of the file class
inline constexpr std::int32_t kFileAlreadyOpen = 45601;
inline constexpr std::int32_t kFileOpenError = 45602;
inline constexpr std::int32_t kNoOpenFile = 45603;
inline constexpr std::int32_t kSeekError = 45604;

// CR LF "Error " code CR LF and the system's text for the code; empty when the code is 0.
std::wstring SystemPart(std::uint32_t code, std::wstring_view systemText);

// The file class's error for `number`: `detail` is the file name for 45601 and 45602 and the
// seek detail for 45604; 45603 and 45604 carry no system part.
SetupError FileError(std::int32_t number, std::wstring_view detail, std::wstring_view systemPart);

// The open error (45602) for an installed file that a running program holds, so that it cannot
// be replaced: the hint says to close Vantrel first.
SetupError FileInUse(std::wstring_view path, std::wstring_view systemPart);

// The seek detail of 45604: "Error " code "." CR LF code.
std::wstring SeekErrorDetail(std::uint32_t code);

// Errors of the install's other steps.
inline constexpr std::wstring_view kSetupErrorSource = L"Vantrel Setup";
inline constexpr std::int32_t kFileNotFound = 53;
inline constexpr std::int32_t kPathAccessError = 75;
inline constexpr std::int32_t kLibraryLoadError = 48;
inline constexpr std::int32_t kEntryPointMissing = 453;

SetupError FileNotFound(std::wstring_view path, std::wstring_view systemPart = {});
SetupError PathAccessError(std::wstring_view path, std::wstring_view systemPart);
SetupError LibraryLoadError(std::wstring_view path, std::wstring_view systemPart);
SetupError EntryPointMissing(std::wstring_view entryPoint, std::wstring_view path);
// The library's DllRegisterServer ran and answered with a failure: the number is its result code.
SetupError RegistrationFailed(std::int32_t result, std::wstring_view path, std::wstring_view systemPart);
// The entry in the system's list of installed programs could not be written.
SetupError ProgramListError(std::wstring_view key, std::wstring_view systemPart);
// A failed call of the shell's interfaces: the number is its result code (an HRESULT).
SetupError ShellError(std::int32_t result, std::wstring_view what, std::wstring_view systemPart);

// The text of the message box that ends a failed install; a quiet install writes it to its
// standard error.
std::wstring InstallFailureMessage(const SetupError& error);

}  // namespace vantrel::setup
