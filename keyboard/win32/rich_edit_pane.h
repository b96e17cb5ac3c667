// The edit pane over the window's rich-text control: the one EditPane of the keyboard's core.
// It swaps the control's window procedure, for as long as it lives or until the control goes, so
// that its listener hears the keys pressed in it, each character typed into it (from the real
// keyboard or the picture), and that it has changed in any other way.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "keyboard/core/edit_pane.h"

namespace vantrel::win32 {

class PaneListener {
public:
    // `modifierMask`: 1 Shift, 2 Ctrl, 4 Alt, added together, as held at the event.
    virtual void OnPaneKeyDown(std::int16_t keyCode, std::int16_t modifierMask) = 0;
    virtual void OnPaneKeyUp(std::int16_t keyCode) = 0;
    // After OnPaneKeyDown: true when the key has done its work here, and the pane is then to see
    // neither it nor the character it would type.
    virtual bool OnPaneKeyTaken(std::int16_t, std::int16_t) { return false; }
    // A character the pane has just typed (or acted on: a backspace, a paragraph end).
    virtual void OnPaneCharacter(wchar_t) {}
    // Anything else is about to change the pane's text or selection: a key, a click, an edit
    // command, text put in by a program.
    virtual void OnPaneChanged() {}

protected:
    ~PaneListener() = default;
};

// The 1/2/4 mask of the modifiers held as of the message being handled.
std::int16_t ModifierMaskNow();

class RichEditPane final : public EditPane {
public:
    // `holder` finds the snippet holder of a slot.
    explicit RichEditPane(std::function<HWND(int)> holder) : holder_(std::move(holder)) {}
    RichEditPane(const RichEditPane&) = delete;
    RichEditPane& operator=(const RichEditPane&) = delete;
    ~RichEditPane() { Detach(); }

    // Takes over the control's messages for `listener`. False when it could not.
    bool Attach(HWND pane, PaneListener& listener);
    void Detach();

    std::int32_t SelectionStart() override;
    std::int32_t SelectionLength() override;
    std::int32_t TextLength() override;
    void Select(std::int32_t start, std::int32_t length) override;
    void Focus() override;
    void ReplaceSelection(std::wstring_view text) override;
    void InsertSnippet(int slotNumber) override;
    std::u16string Text(std::int32_t begin, std::int32_t end) override;
    // The stretch from the first to the last change is replaced in one step: as plain text
    // where it has one formatting, else as its own rich text with the letters changed.
    bool ChangeLetters(const std::vector<restorer::LetterChange>& changes) override;
    void TakeBackLastStep(std::int32_t caret) override;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND pane_ = nullptr;
    WNDPROC original_ = nullptr;
    PaneListener* listener_ = nullptr;
    bool characterTaken_ = false;  // the next character belongs to a key taken by the listener
    std::function<HWND(int)> holder_;
};

// Characters in a rich-text control, a paragraph end counting one, as selections count them.
std::int32_t RichTextLength(HWND richEdit);

}  // namespace vantrel::win32
