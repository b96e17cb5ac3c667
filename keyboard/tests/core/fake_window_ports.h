// Fakes of the keyboard window's ports: a face board and an edit pane that keep what a real one
// shows and write every call into one log, so a test can check the order across them.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_system_keyboard.h"
#include "keyboard/core/key_faces.h"
#include "keyboard/core/key_handlers.h"
#include "keyboard/core/snippet_slots.h"

namespace vantrel::testing {

using CallLog = std::vector<std::string>;

inline std::string FaceName(const KeyEntry& key, KeyFace face) {
    return std::string(key.id) + (face == KeyFace::Normal ? "" : std::string(FaceSuffix(face)));
}

class FakeFaceBoard final : public FaceBoard {
public:
    explicit FakeFaceBoard(CallLog& log) : log_(log) {}

    void ShowFace(const KeyEntry& key, KeyFace face) override {
        if (!key.faces.Has(face)) return;
        log_.push_back("show " + FaceName(key, face));
        Visible(key).Add(face);
    }
    void HideFace(const KeyEntry& key, KeyFace face) override {
        if (!key.faces.Has(face)) return;
        log_.push_back("hide " + FaceName(key, face));
        Visible(key).Remove(face);
    }
    FaceSet& Visible(const KeyEntry& key) {
        return visible_.try_emplace(std::string(key.id), FaceSet{KeyFace::Normal}).first->second;
    }
    FaceSet Visible(std::string_view id) { return Visible(*FindKey(id)); }

private:
    CallLog& log_;
    std::map<std::string, FaceSet> visible_;
};

// Text with an anchor and a caret, as a rich-text pane keeps them; a snippet inserts its letter.
// Every change is a step that can be taken back.
class FakeEditPane final : public EditPane {
public:
    explicit FakeEditPane(CallLog& log) : log_(log) {}

    std::wstring text;
    std::int32_t anchor = 0, caret = 0;
    bool focused = false;
    std::vector<std::wstring> steps;  // the text before each step

    std::int32_t SelectionStart() override { return std::min(anchor, caret); }
    std::int32_t SelectionLength() override { return std::max(anchor, caret) - SelectionStart(); }
    std::int32_t TextLength() override { return static_cast<std::int32_t>(text.size()); }
    void Select(std::int32_t start, std::int32_t length) override {
        log_.push_back("select " + std::to_string(start) + " " + std::to_string(length));
        anchor = Clamp(start);
        caret = Clamp(start + length);
    }
    void Focus() override {
        log_.push_back("focus");
        focused = true;
    }
    void ReplaceSelection(std::wstring_view inserted) override {
        log_.push_back("replace " + std::string(inserted.begin(), inserted.end()));
        Insert(inserted);
    }
    void InsertSnippet(int slotNumber) override {
        log_.push_back("snippet " + std::to_string(slotNumber));
        Insert(std::wstring(1, FindSnippetSlot(slotNumber)->letter));
    }

    std::u16string Text(std::int32_t begin, std::int32_t end) override {
        const std::wstring part = text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
        return std::u16string(part.begin(), part.end());
    }
    bool ChangeLetters(const std::vector<restorer::LetterChange>& changes) override {
        log_.push_back("change letters");
        steps.push_back(text);
        for (const auto& change : changes) text[change.position] = static_cast<wchar_t>(change.letter);
        return true;
    }
    void TakeBackLastStep(std::int32_t newCaret) override {
        log_.push_back("take back");
        if (steps.empty()) return;
        text = steps.back();
        steps.pop_back();
        anchor = caret = newCaret;
    }

    // The text and selection set by a test, as typing and the mouse would leave them.
    void Set(std::wstring newText, std::int32_t newAnchor, std::int32_t newCaret) {
        text = std::move(newText);
        anchor = newAnchor;
        caret = newCaret;
    }

private:
    std::int32_t Clamp(std::int32_t position) const {
        return std::clamp(position, 0, static_cast<std::int32_t>(text.size()));
    }
    void Insert(std::wstring_view inserted) {
        steps.push_back(text);
        const std::int32_t start = SelectionStart();
        // A copy: the view may look into `text` itself (g++ 12 warns of the overlap otherwise).
        const std::wstring copy(inserted);
        text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(SelectionLength()), copy);
        anchor = caret = start + static_cast<std::int32_t>(inserted.size());
    }
    CallLog& log_;
};

class FakeClipboard final : public Clipboard {
public:
    explicit FakeClipboard(CallLog& log) : log_(log) {}
    void Empty() override { log_.push_back("empty clipboard"); }

private:
    CallLog& log_;
};

class FakeEventPump final : public EventPump {
public:
    explicit FakeEventPump(CallLog& log) : log_(log) {}
    std::function<void()> onEvents;
    bool windowClosed = false;  // by one of the events
    bool DoEvents() override {
        log_.push_back("do events");
        if (onEvents) onEvents();
        return !windowClosed;
    }

private:
    CallLog& log_;
};

// The handlers over fakes, with the keyboard state of a machine where nothing is held.
class KeyHandlersTest : public ::testing::Test {
protected:
    void Press(std::string_view id) { handlers.OnPress(*FindKey(id)); }
    void Release(std::string_view id) { handlers.OnRelease(*FindKey(id)); }
    // What the release of a key does, once it has been pressed.
    CallLog LogOfRelease(std::string_view id) {
        Press(id);
        TakeLog();
        Release(id);
        return TakeLog();
    }
    void Click(std::string_view id) {
        Press(id);
        Release(id);
    }
    void HoldKey(int virtualKey, bool down) { system.asyncStates[virtualKey] = down ? 0x8000 : 0; }
    void SetCapsLock(bool on) { system.keyboardState[0x14] = on ? 1 : 0; }
    // What was logged so far; the log starts afresh.
    CallLog TakeLog() { return std::exchange(log, {}); }

    CallLog log;
    StateRecord state;
    FakeSystemKeyboard system;
    KeyboardServices services{system};
    FakeFaceBoard faces{log};
    FakeEditPane pane{log};
    FakeClipboard clipboard{log};
    FakeEventPump events{log};
    KeyHandlers handlers{{state, faces, pane, clipboard, events, services, system}};
};

}  // namespace vantrel::testing
