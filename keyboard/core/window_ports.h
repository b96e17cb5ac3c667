// What the keyboard window's key handlers work on, as small interfaces that the window
// implements over its controls and the system, and that tests implement with fakes.
#pragma once

#include "keyboard/core/edit_pane.h"
#include "keyboard/core/key_table.h"
#include "keyboard/core/keyboard_services.h"
#include "keyboard/core/state_record.h"
#include "keyboard/core/system_keyboard.h"

namespace vantrel {

// The faces of the picture keys. A face change makes the new face visible first and then hides
// the others, in the order each handler gives; a face the key does not have is ignored.
class FaceBoard {
public:
    virtual void ShowFace(const KeyEntry& key, KeyFace face) = 0;
    virtual void HideFace(const KeyEntry& key, KeyFace face) = 0;

protected:
    ~FaceBoard() = default;
};

class Clipboard {
public:
    virtual void Empty() = 0;

protected:
    ~Clipboard() = default;
};

// Lets the window events that are waiting run, synthesised key events included.
class EventPump {
public:
    // False when one of them closed the window: the handler that asked must stop there, since
    // its pane and clipboard are no longer its own.
    virtual bool DoEvents() = 0;

protected:
    ~EventPump() = default;
};

// Everything the handlers share: the window's state record and the ports above.
struct WindowPorts {
    StateRecord& state;
    FaceBoard& faces;
    EditPane& pane;
    Clipboard& clipboard;
    EventPump& events;
    KeyboardServices& services;
    SystemKeyboard& system;  // raw key events that are not keystroke strings
};

}  // namespace vantrel
