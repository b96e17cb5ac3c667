#include "keyboard/win32/rich_edit.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/win32/system_library.h"
#include "common/win32/system_message.h"

namespace vantrel::win32 {
namespace {

struct ByteSource {
    std::string_view bytes;
    std::size_t offset = 0;
};

DWORD CALLBACK ReadBytes(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<ByteSource*>(cookie);
    const std::size_t left = source->bytes.size() - source->offset;
    const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(wanted));
    std::memcpy(buffer, source->bytes.data() + source->offset, count);
    source->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

DWORD CALLBACK AppendBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* taken) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                   static_cast<std::size_t>(count));
    *taken = count;
    return 0;
}

// Streams RTF into the control; the stream's error, 0 when all went in.
DWORD StreamIn(HWND richEdit, std::string_view rtf, WPARAM format) {
    ByteSource source{rtf};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadBytes;
    ::SendMessageW(richEdit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError;
}

std::optional<std::vector<char>> ReadWholeFile(const std::wstring& path, DWORD& error) {
    unique_hfile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = ::GetLastError();
        return std::nullopt;
    }
    std::vector<char> bytes;
    char chunk[4096];
    DWORD read = 0;
    for (;;) {
        if (!::ReadFile(file.get(), chunk, sizeof(chunk), &read, nullptr)) {
            error = ::GetLastError();
            return std::nullopt;
        }
        if (read == 0) return bytes;
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
}

}  // namespace

const RichEditLibrary& RichEditLibrary::Get() {
    static const RichEditLibrary library;
    return library;
}

RichEditLibrary::RichEditLibrary() {
    module_.reset(LoadSystemLibrary(L"Msftedit.dll"));
    if (module_) {
        className_ = MSFTEDIT_CLASS;
        return;
    }
    module_.reset(LoadSystemLibrary(L"riched20.dll"));
    if (module_) className_ = RICHEDIT_CLASSW;
}

void SetDefaultFont(HWND richEdit, const wchar_t* faceName, int twips) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_CHARSET;
    format.yHeight = twips;
    format.bCharSet = DEFAULT_CHARSET;
    wcsncpy(format.szFaceName, faceName, LF_FACESIZE - 1);
    ::SendMessageW(richEdit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    ::SendMessageW(richEdit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

std::optional<SnippetProblem> LoadRtfFile(HWND richEdit, const std::wstring& path, std::wstring& systemText) {
    ::SetWindowTextW(richEdit, L"");
    DWORD error = 0;
    const auto bytes = ReadWholeFile(path, error);
    if (!bytes) {
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return SnippetProblem::Missing;
        systemText = SystemErrorText(error);
        return SnippetProblem::Unreadable;
    }
    // The control would take anything else as plain text.
    constexpr std::string_view kRtfSignature = "{\\rtf";
    if (bytes->size() < kRtfSignature.size() ||
        std::string_view(bytes->data(), kRtfSignature.size()) != kRtfSignature)
        return SnippetProblem::NotRtf;

    if (StreamIn(richEdit, std::string_view(bytes->data(), bytes->size()), SF_RTF) != 0) {
        ::SetWindowTextW(richEdit, L"");
        return SnippetProblem::NotRtf;
    }
    if (::GetWindowTextLengthW(richEdit) == 0) return SnippetProblem::Empty;
    return std::nullopt;
}

std::u16string TextInRange(HWND richEdit, std::size_t begin, std::size_t end) {
    if (end <= begin) return {};
    std::wstring text(end - begin + 1, L'\0');
    TEXTRANGEW range{{static_cast<LONG>(begin), static_cast<LONG>(end)}, text.data()};
    const auto copied = ::SendMessageW(richEdit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(copied, 0)));
    return std::u16string(text.begin(), text.end());
}

std::string SelectionRtf(HWND richEdit) {
    std::string rtf;
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    stream.pfnCallback = &AppendBytes;
    ::SendMessageW(richEdit, EM_STREAMOUT, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
    return rtf;
}

void ReplaceSelectionWithRtf(HWND richEdit, std::string_view rtf) { StreamIn(richEdit, rtf, SF_RTF | SFF_SELECTION); }

}  // namespace vantrel::win32
