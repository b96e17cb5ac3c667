// The edit pane as restoring Polish letters sees it, over the window's rich-text control.
#pragma once

#include <windows.h>

#include "keyboard/core/letter_restoring.h"

namespace vantrel::win32 {

class RestorableRichEdit final : public RestorablePane {
public:
    // `pane` names the window's edit pane, which comes and goes with the window.
    explicit RestorableRichEdit(const HWND& pane) : pane_(pane) {}

    std::u16string Text(std::size_t begin, std::size_t end) override;
    std::size_t TextLength() override;
    std::pair<std::size_t, std::size_t> Selection() override;
    // Streams the stretch from the first to the last change out as rich text and back in with
    // the letters changed: one step, each character's formatting kept.
    void ChangeLetters(const std::vector<restorer::LetterChange>& changes) override;
    void TakeBackLastStep(std::size_t caret) override;

private:
    const HWND& pane_;
};

}  // namespace vantrel::win32
