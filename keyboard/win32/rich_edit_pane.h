// The edit pane as the key handlers see it, over the window's rich-text control and its
// snippet holders.
#pragma once

#include <windows.h>

#include <functional>

#include "keyboard/core/window_ports.h"

namespace vantrel::win32 {

class RichEditPane final : public EditPane {
public:
    // `pane` names the window's edit pane, which comes and goes with the window; `holder` finds
    // the snippet holder of a slot.
    RichEditPane(const HWND& pane, std::function<HWND(int)> holder) : pane_(pane), holder_(std::move(holder)) {}

    std::int32_t SelectionStart() override;
    std::int32_t SelectionLength() override;
    std::int32_t TextLength() override;
    void Select(std::int32_t start, std::int32_t length) override;
    void Focus() override;
    void ReplaceSelection(std::wstring_view text) override;
    void InsertSnippet(int slotNumber) override;

private:
    const HWND& pane_;
    std::function<HWND(int)> holder_;
};

// Characters in a rich-text control, a paragraph end counting one, as selections count them.
std::int32_t RichTextLength(HWND richEdit);

}  // namespace vantrel::win32
