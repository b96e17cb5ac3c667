// The message shown when snippet files could not be loaded at start.
#pragma once

#include <span>
#include <string>

namespace vantrel {

enum class SnippetProblem { Missing, Unreadable, NotRtf, Empty };

struct SnippetFailure {
    std::wstring path;
    wchar_t letter = 0;
    SnippetProblem problem = SnippetProblem::Missing;
    std::wstring systemText;  // the system's words for an Unreadable file
};

// One message naming every file that failed, why, and what it means for the user.
std::wstring DescribeSnippetFailures(std::span<const SnippetFailure> failures);

}  // namespace vantrel
