// The edit pane keeps all the text a person writes.
#include <gtest/gtest.h>

#include <richedit.h>

#include <algorithm>
#include <string>

#include "form1_fixture.h"

namespace vantrel::testing {
namespace {

struct RtfSource {
    const std::string* rtf;
    std::size_t offset = 0;
};

DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<RtfSource*>(cookie);
    const std::size_t count = std::min(source->rtf->size() - source->offset, static_cast<std::size_t>(wanted));
    source->rtf->copy(reinterpret_cast<char*>(buffer), count, source->offset);
    source->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

// Inserts rich text at the caret, as the Polish letter keys insert their snippets.
void InsertRtf(HWND pane, const std::string& rtf) {
    RtfSource source{&rtf};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadRtf;
    ::SendMessageW(pane, EM_STREAMIN, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&stream));
}

long CharacterCount(HWND pane) {
    GETTEXTLENGTHEX how{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<long>(::SendMessageW(pane, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
}

TEST_F(Form1Test, ThePaneKeepsAHundredThousandCharacters) {
    win32::Form1& window = Open();
    HWND pane = window.Text1();

    // 99,990 characters of rich text, in paragraphs of 100 (99 letters and the paragraph mark).
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs32 ";
    long inserted = 0;
    while (inserted < 99'990) {
        for (int i = 0; i < 99 && inserted < 99'990; ++i, ++inserted) rtf += static_cast<char>('a' + i % 26);
        if (inserted < 99'990) {
            rtf += "\\par ";
            ++inserted;
        }
    }
    rtf += "}";
    InsertRtf(pane, rtf);
    ASSERT_EQ(CharacterCount(pane), 99'990);

    // Ten more typed on the keyboard at the end, through the pane's own key handling.
    const std::wstring typed = L"1234567890";
    for (wchar_t digit : typed) {
        INPUT press[2] = {};
        press[0].type = press[1].type = INPUT_KEYBOARD;
        press[0].ki.wVk = press[1].ki.wVk = static_cast<WORD>(digit);
        press[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ASSERT_EQ(::SendInput(2, press, sizeof(INPUT)), 2u);
    }
    for (int i = 0; i < 100 && CharacterCount(pane) < 100'000; ++i) Pump(1);

    EXPECT_EQ(CharacterCount(pane), 100'000);
    const std::wstring text = win32::WindowText(pane);
    ASSERT_GE(text.size(), typed.size());
    EXPECT_EQ(text.substr(text.size() - typed.size()), typed);

    // And rich text goes on being taken past that.
    InsertRtf(pane, "{\\rtf1\\ansi xyz}");
    EXPECT_EQ(CharacterCount(pane), 100'003);
}

}  // namespace
}  // namespace vantrel::testing
