#include "setup/core/setup_error.h"

#include <utility>

namespace vantrel::setup {
namespace {

constexpr std::wstring_view kLineEnd = L"\r\n";

std::wstring Quoted(std::wstring_view text) { return L"'" + std::wstring(text) + L"'"; }

}  // namespace

SetupError::SetupError(std::int32_t number, std::wstring_view source, std::wstring description,
                       std::wstring systemPart)
    : number_(number), source_(source), description_(std::move(description)), systemPart_(std::move(systemPart)) {}

std::wstring SystemPart(std::uint32_t code, std::wstring_view systemText) {
    if (code == 0) return {};
    return std::wstring(kLineEnd) + L"Error " + std::to_wstring(code) + std::wstring(kLineEnd) +
           std::wstring(systemText);
}

SetupError FileError(std::int32_t number, std::wstring_view detail, std::wstring_view systemPart) {
    std::wstring description;
    std::wstring kept(systemPart);
    switch (number) {
        case kFileAlreadyOpen: description = L"The file " + Quoted(detail) + L" is already open."; break;
        case kFileOpenError: description = L"Error opening " + Quoted(detail) + L"."; break;
        case kNoOpenFile: description = L"There is no open file."; kept.clear(); break;
        case kSeekError: description = L"Seek Error." + std::wstring(kLineEnd) + std::wstring(detail); kept.clear(); break;
        default: number = kUnknownFileError; description = L"Unknown error."; break;
    }
    return SetupError(number, kFileErrorSource, description + kept, kept);
}

SetupError FileInUse(std::wstring_view path, std::wstring_view systemPart) {
    SetupError error = FileError(kFileOpenError, path, systemPart);
    error.SetHint(L"A program is using this file: close Vantrel, then run setup again.");
    return error;
}

std::wstring SeekErrorDetail(std::uint32_t code) {
    return L"Error " + std::to_wstring(code) + L"." + std::wstring(kLineEnd) + std::to_wstring(code);
}

SetupError FileNotFound(std::wstring_view path, std::wstring_view systemPart) {
    return SetupError(kFileNotFound, kSetupErrorSource, L"File not found: " + Quoted(path) + L"." + std::wstring(systemPart),
                      std::wstring(systemPart));
}

SetupError PathAccessError(std::wstring_view path, std::wstring_view systemPart) {
    return SetupError(kPathAccessError, kSetupErrorSource,
                      L"Path/File access error: " + Quoted(path) + L"." + std::wstring(systemPart),
                      std::wstring(systemPart));
}

SetupError LibraryLoadError(std::wstring_view path, std::wstring_view systemPart) {
    return SetupError(kLibraryLoadError, kSetupErrorSource,
                      L"Error in loading DLL " + Quoted(path) + L"." + std::wstring(systemPart),
                      std::wstring(systemPart));
}

SetupError EntryPointMissing(std::wstring_view entryPoint, std::wstring_view path) {
    return SetupError(kEntryPointMissing, kSetupErrorSource,
                      L"Can't find DLL entry point " + std::wstring(entryPoint) + L" in " + Quoted(path) + L".");
}

SetupError RegistrationFailed(std::int32_t result, std::wstring_view path, std::wstring_view systemPart) {
    return SetupError(result, kSetupErrorSource,
                      L"The library " + Quoted(path) + L" could not be registered (DllRegisterServer failed)." +
                          std::wstring(systemPart),
                      std::wstring(systemPart));
}

SetupError ProgramListError(std::wstring_view key, std::wstring_view systemPart) {
    return SetupError(kPathAccessError, kSetupErrorSource,
                      L"The entry " + Quoted(key) + L" in the list of installed programs could not be written." +
                          std::wstring(systemPart),
                      std::wstring(systemPart));
}

SetupError ShellError(std::int32_t result, std::wstring_view what, std::wstring_view systemPart) {
    return SetupError(result, kSetupErrorSource, std::wstring(what) + std::wstring(systemPart), std::wstring(systemPart));
}

std::wstring InstallFailureMessage(const SetupError& error) {
    return L"Setup stopped before it finished." + std::wstring(kLineEnd) + std::wstring(kLineEnd) +
           L"Error " + std::to_wstring(error.Number()) + L" (" + error.Source() + L")" + std::wstring(kLineEnd) +
           error.Description() + (error.Hint().empty() ? L"" : std::wstring(kLineEnd) + error.Hint());
}

}  // namespace vantrel::setup
