// Restoring Polish letters in the keyboard window, in-process, each against its floor in the
// same run:
//   restore-space  a space typed on the keyboard that ends a word with restoring as you type
//                  on, against the same space with it off;
//   restore-pane   restoring a pane of 10,000 words, against setting the same text into it.
// The text is Polish running text the lexicon was not built from, its Polish letters taken out.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "keyboard/tests/support/real_input.h"
#include "keyboard/win32/form1.h"
#include "keyboard/win32/system_keyboard_win32.h"
#include "restorer/core/polish_letters.h"
#include "tools/bench/bench_support.h"
#include "tools/remote/keyboard_remote.h"

namespace {

using vantrel::bench::BenchHost;
using vantrel::bench::Median;
using vantrel::remote::NowMs;

// The file's text with its Polish letters taken out, as someone without a Polish layout types it.
std::wstring PlainText(const wchar_t* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string utf8 = bytes.str();
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    for (wchar_t& c : text) c = static_cast<wchar_t>(vantrel::restorer::FoldLetter(static_cast<char16_t>(c)));
    std::wstring paragraphs;  // the pane's paragraph ends
    for (wchar_t c : text)
        if (c != L'\r') paragraphs += c == L'\n' ? L'\r' : c;
    return paragraphs;
}

// The first `count` words of `text`, and everything between them.
std::wstring FirstWords(const std::wstring& text, std::size_t count) {
    std::size_t words = 0;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool letter = vantrel::restorer::IsWordLetter(static_cast<char16_t>(text[i]));
        if (letter && !inWord && ++words > count) return text.substr(0, i);
        inWord = letter;
    }
    return text;
}

class PaneDriver {
public:
    explicit PaneDriver(vantrel::win32::Form1& form) : form_(form) {}

    void Drain() {
        for (int quiet = 0; quiet < 2;) {
            form_.DoEvents();
            quiet = ::GetQueueStatus(QS_ALLINPUT) == 0 ? quiet + 1 : 0;
        }
    }

    // Milliseconds from the space key going down to the space in the pane, its word handled.
    double Space(const std::wstring& before) {
        ::SetWindowTextW(form_.Text1(), before.c_str());
        ::SendMessageW(form_.Text1(), EM_SETSEL, before.size(), before.size());
        Drain();
        const int length = ::GetWindowTextLengthW(form_.Text1());
        const double start = NowMs();
        vantrel::testing::KeyboardKey(VK_SPACE, true);
        while (NowMs() - start < 5000) {
            form_.DoEvents();
            if (::GetWindowTextLengthW(form_.Text1()) > length) break;
        }
        Drain();
        const double elapsed = NowMs() - start;
        vantrel::testing::KeyboardKey(VK_SPACE, false);
        Drain();
        return elapsed;
    }

private:
    vantrel::win32::Form1& form_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: restore_bench TEXT.txt [SPACES] [PANES]\n");
        return 2;
    }
    const std::wstring text = PlainText(argv[1]);
    if (FirstWords(text, 10000).size() == text.size() && text.size() < 1000) {
        std::fwprintf(stderr, L"restore_bench: %ls holds too little text to measure with\n", argv[1]);
        return 2;
    }
    const int spaces = argc > 2 ? std::max(10, _wtoi(argv[2])) : 300;
    const int panes = argc > 3 ? std::max(1, _wtoi(argv[3])) : 5;

    BenchHost host;
    vantrel::win32::Win32SystemKeyboard system;
    vantrel::win32::Form1 form(host, system);
    if (!form.Open() || host.failed) return 1;
    ::SetForegroundWindow(form.Hwnd());
    PaneDriver pane(form);

    // Spaces at the end of the text's first sentences, word by word: alternated, so that drift
    // in the machine hits both alike. A first round opens the lexicon and warms the caches.
    form.RestoringAsYouType().Switch(true);
    pane.Space(FirstWords(text, 5));
    if (host.failed) return 1;
    std::vector<double> on, off;
    for (int i = 0; i < 2 * spaces; ++i) {
        const std::wstring before = FirstWords(text, 20 + static_cast<std::size_t>(i / 2) % 200);
        const bool restoring = i % 2 == 0;
        form.RestoringAsYouType().Switch(restoring);
        (restoring ? on : off).push_back(pane.Space(before));
    }
    form.RestoringAsYouType().Switch(false);

    // The pane holds the 10,000 words as typed; setting the same text into it again is the
    // floor (the pane's text replaced, as restoring replaces it). Setting it into the pane
    // emptied first is shown too.
    const std::wstring tenThousand = FirstWords(text, 10000);
    std::vector<double> replace, empty, restore;
    for (int i = 0; i <= panes; ++i) {  // the first round is not counted
        ::SetWindowTextW(form.Text1(), L"");
        pane.Drain();
        double start = NowMs();
        ::SetWindowTextW(form.Text1(), tenThousand.c_str());
        pane.Drain();
        const double emptyMs = NowMs() - start;
        start = NowMs();
        ::SetWindowTextW(form.Text1(), tenThousand.c_str());
        pane.Drain();
        const double replaceMs = NowMs() - start;
        ::SendMessageW(form.Text1(), EM_SETSEL, 0, 0);
        start = NowMs();
        form.RestorePolishLetters();
        pane.Drain();
        const double restoreMs = NowMs() - start;
        if (i == 0) continue;
        empty.push_back(emptyMs);
        replace.push_back(replaceMs);
        restore.push_back(restoreMs);
    }

    std::printf("restoring in the window, in-process\n");
    std::printf("  space ending a word, restoring off:  median %7.3f ms (%d spaces)\n", Median(off), spaces);
    std::printf("  space ending a word, restoring on:   median %7.3f ms\n", Median(on));
    std::printf("ratio restore-space = %.2f (target <= 1.2)\n", Median(on) / Median(off));
    std::printf("  setting a 10,000-word text into the pane holding it: median %7.1f ms (%d rounds)\n",
                Median(replace), panes);
    std::printf("  setting it into the pane emptied first:              median %7.1f ms (restoring %.2f times that)\n",
                Median(empty), Median(restore) / Median(empty));
    std::printf("  restoring the pane:                                  median %7.1f ms\n", Median(restore));
    std::printf("ratio restore-pane = %.2f (target <= 1.5)\n", Median(restore) / Median(replace));
    ::DestroyWindow(form.Hwnd());
    return 0;
}
