// The keyboard window: the edit pane, the picture keyboard made from the key table, the hidden
// snippet holders, the focus trap, and the state record its handlers share.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/win32/base_window.h"
#include "keyboard/core/key_handlers.h"
#include "keyboard/core/keyboard_services.h"
#include "keyboard/core/as_you_type.h"
#include "keyboard/core/restorer_on_demand.h"
#include "keyboard/core/restoring_commands.h"
#include "keyboard/core/snippet_report.h"
#include "keyboard/core/state_record.h"
#include "keyboard/win32/control_ids.h"
#include "keyboard/win32/key_surface.h"
#include "keyboard/win32/program_lexicon.h"
#include "keyboard/win32/rich_edit.h"
#include "keyboard/win32/rich_edit_pane.h"

namespace vantrel::win32 {

// The points of the start-up sequence, in order; a host may watch them go by.
enum class StartupPoint { WindowMade, Shown, FirstEventsRun, SnippetsLoaded, EventsRunTwice, Ready };

// What the window takes from the program around it.
class KeyboardHost {
public:
    // The folder the snippet files are read from: the running program's.
    virtual std::wstring ProgramFolder() = 0;
    // Shown once start-up has finished, when something could not be loaded.
    virtual void ReportStartupProblem(HWND owner, const std::wstring& message) = 0;
    // Shown when a feature the person asked for cannot work.
    virtual void ReportProblem(HWND owner, const std::wstring& message) { ReportStartupProblem(owner, message); }
    virtual void WindowClosed() = 0;
    virtual void StartupReached(StartupPoint) {}
    // Whether Polish letters are restored as the person types, as last chosen.
    virtual bool LoadAsYouType() { return false; }
    // False, with the system's words in `why`, when the choice could not be kept.
    virtual bool SaveAsYouType(bool, std::wstring& /*why*/) { return true; }

protected:
    ~KeyboardHost() = default;
};

class Form1 : public BaseWindow<Form1>,
              private EventPump,
              private KeyListener,
              private PaneListener,
              private FaceBoard,
              private Clipboard {
public:
    Form1(KeyboardHost& host, SystemKeyboard& system);
    ~Form1();

    // Creates the window and runs the start-up sequence. False when the window could not be
    // made; a window closed during start-up ends it early.
    bool Open();

    // The performance counter at the first line of the program's main function, kept with the
    // counter at each start-up point for kMsgGetStartupTicks.
    void NoteLaunched(long long ticks) { startupTicks_[kStartupTicksLaunched] = ticks; }

    // Lets the window events that are waiting run, as the start-up sequence does.
    bool DoEvents() override;
    // Keys that act on the focus order before they are translated; true when handled.
    bool PreTranslate(const MSG& msg);

    const StateRecord& State() const { return state_; }
    HWND Text1() const { return text1_; }
    HWND Text4() const { return text4_; }
    HWND Holder(int slotNumber) const;
    KeySurface& Keys() { return surface_; }
    const KeySurface& Keys() const { return surface_; }
    // A key's rectangle in the client area, in device pixels.
    RECT KeyRect(const KeyEntry& key) const { return surface_.KeyRectInParent(key); }
    int Dpi() const { return dpi_; }
    vantrel::AsYouType& RestoringAsYouType() { return asYouType_; }
    // What the menu's "Restore Polish letters" does: the selection, or the whole pane.
    void RestorePolishLetters() { RestoreSelectionOrAll(restorer_, pane_); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool OnCreate();
    void OnActivate(WPARAM wParam);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnDpiChanged(int dpi, const RECT& suggested);
    bool OnContextMenu(HWND from, POINT screen);
    void OnDestroy();
    void Reached(StartupPoint point);
    void RunPaneCommand(int command, const std::optional<WordForms>& forms);
    void SwitchAsYouType();
    void PaintBackground(HDC dc) const;
    void KeepCopiedText();

    void LayOut();
    void ZoomPaneToDpi();
    void SetOuterSize();
    void CenterOnMonitor();
    // Makes the snippet holders and loads their files, the first time it is called: right after
    // the window has first painted, or sooner if a click needs a snippet before then.
    void LoadSnippetsOnce();
    std::vector<SnippetFailure> LoadSnippets();

    void OnKeyPress(const KeyEntry& key) override;
    void OnKeyRelease(const KeyEntry& key) override;
    void OnPaneKeyDown(std::int16_t keyCode, std::int16_t modifierMask) override;
    void OnPaneKeyUp(std::int16_t keyCode) override;
    bool OnPaneKeyTaken(std::int16_t keyCode, std::int16_t modifierMask) override;
    void OnPaneCharacter(wchar_t character) override;
    void OnPaneChanged() override;
    void ShowFace(const KeyEntry& key, KeyFace face) override;
    void HideFace(const KeyEntry& key, KeyFace face) override;
    void Empty() override;

    KeyboardHost& host_;
    SystemKeyboard& system_;
    KeyboardServices services_;
    StateRecord state_;
    const RichEditLibrary& richEdit_ = RichEditLibrary::Get();
    int dpi_ = 96;
    std::array<long long, 1 + static_cast<std::size_t>(StartupPoint::Ready) + 1> startupTicks_{};
    // Child windows belong to this window and go with it.
    HWND text1_ = nullptr;
    HWND text4_ = nullptr;
    std::array<HWND, kSnippetCount> holders_{};
    bool snippetsLoaded_ = false;
    std::vector<SnippetFailure> snippetFailures_;
    KeySurface surface_{static_cast<KeyListener&>(*this)};
    RichEditPane pane_;
    ProgramLexicon lexicon_;
    RestorerOnDemand restorer_;
    vantrel::AsYouType asYouType_{restorer_};
    bool settingProblemReported_ = false;
    KeyHandlers handlers_;
};

// Runs the window's events until the program is asked to end; the exit code: the one the
// program's end was asked with, or EXIT_FAILURE when the messages could not be read.
// `getMessage` is GetMessageW but for tests.
using GetMessageFunction = BOOL(WINAPI*)(MSG*, HWND, UINT, UINT);
int RunMessageLoop(Form1& form, GetMessageFunction getMessage = &::GetMessageW);

}  // namespace vantrel::win32
