#include "keyboard/core/snippet_report.h"

namespace vantrel {
namespace {

std::wstring Reason(const SnippetFailure& failure) {
    switch (failure.problem) {
        case SnippetProblem::Missing: return L"the file is missing.";
        case SnippetProblem::Unreadable: return L"the file cannot be read: " + failure.systemText;
        case SnippetProblem::NotRtf: return L"the file is not a rich-text (RTF) document.";
        case SnippetProblem::Empty: return L"the file holds no letter.";
    }
    return {};
}

}  // namespace

std::wstring DescribeSnippetFailures(std::span<const SnippetFailure> failures) {
    if (failures.empty()) return {};
    std::wstring text = failures.size() == 1 ? L"Vantrel could not load this letter file:\r\n\r\n"
                                             : L"Vantrel could not load these letter files:\r\n\r\n";
    for (const SnippetFailure& failure : failures) {
        text += failure.path;
        text += L" (";
        text += failure.letter;
        text += L"): ";
        text += Reason(failure);
        text += L"\r\n";
    }
    text += failures.size() == 1 ? L"\r\nThe key of this letter types nothing. Reinstalling Vantrel puts the file back."
                                 : L"\r\nThe keys of these letters type nothing. Reinstalling Vantrel puts the files back.";
    return text;
}

}  // namespace vantrel
