// The edit pane as the picture keys type into it: each character they type also reaches
// restoring, as the characters typed on the real keyboard do.
#pragma once

#include "keyboard/core/letter_restoring.h"
#include "keyboard/core/window_ports.h"

namespace vantrel {

class RestoringEditPane final : public EditPane {
public:
    RestoringEditPane(EditPane& pane, RestorablePane& restorable, LetterRestoring& restoring)
        : pane_(pane), restorable_(restorable), restoring_(restoring) {}

    std::int32_t SelectionStart() override { return pane_.SelectionStart(); }
    std::int32_t SelectionLength() override { return pane_.SelectionLength(); }
    std::int32_t TextLength() override { return pane_.TextLength(); }
    void Select(std::int32_t start, std::int32_t length) override { pane_.Select(start, length); }
    void Focus() override { pane_.Focus(); }
    void ReplaceSelection(std::wstring_view text) override {
        pane_.ReplaceSelection(text);
        for (const wchar_t c : text) restoring_.CharacterTyped(restorable_, static_cast<char16_t>(c));
    }
    void InsertSnippet(int slotNumber) override {
        pane_.InsertSnippet(slotNumber);
        restoring_.Forget();
    }

private:
    EditPane& pane_;
    RestorablePane& restorable_;
    LetterRestoring& restoring_;
};

}  // namespace vantrel
