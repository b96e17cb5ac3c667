/*
 * Answers accessibility clients' IAccessible calls for the picture keyboard, presenting the
 * surface as one client object whose keys are simple child elements with no objects of their own.
 * A query first checks its output pointers and gives them empty values, then checks that the
 * surface is still there and that the child id is in range, and only then reads names, faces or
 * rectangles from the surface. Two paths run the other way: a key's change of state is announced
 * to listening clients as a window event, and a client's press goes back to the surface as a
 * posted message.
 */
#include "keyboard/win32/key_accessible.h"

#include <string>

#include "keyboard/win32/accessibility_calls.h"
#include "keyboard/win32/control_ids.h"
#include "keyboard/win32/key_surface.h"

namespace vantrel::win32 {
namespace {

// The answer once surface_ is null. COM clients may hold references for as long as they like, so
// this object can outlive the surface, and its methods test surface_ before they reach through it.
constexpr HRESULT kGone = RPC_E_DISCONNECTED;

// The caller of the accessibility method owns the returned string and frees it. A null result
// means the allocation failed, which the callers turn into E_OUTOFMEMORY.
BSTR ToBstr(const std::wstring& text) {
    return AccessibilityCalls::Get().SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// What VariantInit does, without loading its library for it.
void ClearVariant(VARIANT* variant) {
    *variant = VARIANT{};
    variant->vt = VT_EMPTY;
}

void SetLong(VARIANT* variant, long value) {
    ClearVariant(variant);
    variant->vt = VT_I4;
    variant->lVal = value;
}

// Child ids start at 1 because 0 is CHILDID_SELF, the keyboard as a whole: the key at index 0 has
// id 1, and the last one has id kKeyCount. accDoDefaultAction undoes this shift with id - 1.
long ChildIdOf(const KeyEntry& key) { return KeyIndex(key) + 1; }

}  // namespace

KeyAccessible::KeyAccessible(KeySurface& surface) : surface_(&surface) {}

// The event carries the same child id that get_accState accepts, so a client can ask for the new
// state straight away. Call it after the surface's visible faces have changed, or the client may
// read the old state.
void KeyAccessible::StateChanged(const KeyEntry& key) const {
    if (surface_) ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, surface_->Hwnd(), OBJID_CLIENT, ChildIdOf(key));
}

// Accepts 0 to kKeyCount inclusive, so the keyboard itself passes as well as its keys; a method
// that serves only keys must still rule out CHILDID_SELF. On failure `id` is left untouched.
bool KeyAccessible::ChildOf(const VARIANT& child, long& id) {
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > kKeyCount) return false;
    id = child.lVal;
    return true;
}

// All three interfaces lie on one inheritance chain, so a single pointer serves for each. That
// also keeps COM's identity rule: asking for IUnknown gives the same pointer every time.
HRESULT KeyAccessible::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG KeyAccessible::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

// The count is kept in a local because the members are gone after the delete.
ULONG KeyAccessible::Release() {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT KeyAccessible::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
}
HRESULT KeyAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT KeyAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT KeyAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT KeyAccessible::get_accParent(IDispatch** parent) {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (!surface_) return kGone;
    // The surface's window, as the system describes it.
    return AccessibilityCalls::Get().AccessibleObjectFromWindow(
        surface_->Hwnd(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT KeyAccessible::get_accChildCount(LONG* count) {
    if (count == nullptr) return E_POINTER;
    if (!surface_) return kGone;
    *count = kKeyCount;
    return S_OK;
}

HRESULT KeyAccessible::get_accChild(VARIANT child, IDispatch** dispatch) {
    if (dispatch == nullptr) return E_POINTER;
    *dispatch = nullptr;
    if (!surface_) return kGone;
    long id = 0;
    if (!ChildOf(child, id)) return E_INVALIDARG;
    return S_FALSE;  // the keys are simple elements of this object, not objects of their own
}

HRESULT KeyAccessible::get_accName(VARIANT child, BSTR* name) {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (!surface_) return kGone;
    long id = 0;
    // This check is what lets the key be dereferenced below: past it, an id other than
    // CHILDID_SELF lies between 1 and kKeyCount.
    if (!ChildOf(child, id)) return E_INVALIDARG;
    *name = ToBstr(id == CHILDID_SELF ? std::wstring(L"Keyboard") : KeyName(*KeyOf(id)));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT KeyAccessible::get_accValue(VARIANT, BSTR* value) {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    return surface_ ? DISP_E_MEMBERNOTFOUND : kGone;
}

HRESULT KeyAccessible::get_accDescription(VARIANT, BSTR* description) {
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    return surface_ ? S_FALSE : kGone;
}

HRESULT KeyAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr) return E_POINTER;
    ClearVariant(role);
    if (!surface_) return kGone;
    long id = 0;
    if (!ChildOf(child, id)) return E_INVALIDARG;
    SetLong(role, id == CHILDID_SELF ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON);
    return S_OK;
}

HRESULT KeyAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr) return E_POINTER;
    ClearVariant(state);
    if (!surface_) return kGone;
    long id = 0;
    if (!ChildOf(child, id)) return E_INVALIDARG;
    // Visibility is the window's, so it applies to the keyboard and its keys alike. The bits
    // combine: a pressed key in a hidden window reports both.
    long bits = ::IsWindowVisible(surface_->Hwnd()) ? 0 : STATE_SYSTEM_INVISIBLE;
    // Pressed follows the face being shown, not the physical key, so a client hears what a sighted
    // person sees. The keyboard itself has no key entry and skips this.
    if (const KeyEntry* key = KeyOf(id); key != nullptr && surface_->VisibleFaces(*key).Has(KeyFace::Pressed))
        bits |= STATE_SYSTEM_PRESSED;
    SetLong(state, bits);
    return S_OK;
}

HRESULT KeyAccessible::get_accHelp(VARIANT, BSTR* help) {
    if (help == nullptr) return E_POINTER;
    *help = nullptr;
    return surface_ ? S_FALSE : kGone;
}

HRESULT KeyAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT, LONG* topic) {
    if (helpFile == nullptr || topic == nullptr) return E_POINTER;
    *helpFile = nullptr;
    *topic = 0;
    return surface_ ? S_FALSE : kGone;
}

HRESULT KeyAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (shortcut == nullptr) return E_POINTER;
    *shortcut = nullptr;
    return surface_ ? S_FALSE : kGone;
}

HRESULT KeyAccessible::get_accFocus(VARIANT* child) {
    if (child == nullptr) return E_POINTER;
    ClearVariant(child);  // the keys never take the focus
    return surface_ ? S_FALSE : kGone;
}

HRESULT KeyAccessible::get_accSelection(VARIANT* children) {
    if (children == nullptr) return E_POINTER;
    ClearVariant(children);
    return surface_ ? S_FALSE : kGone;
}

HRESULT KeyAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (!surface_) return kGone;
    long id = 0;
    if (!ChildOf(child, id)) return E_INVALIDARG;
    if (id == CHILDID_SELF) return S_FALSE;
    *action = ToBstr(L"Press");
    return *action != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT KeyAccessible::accSelect(LONG, VARIANT) { return surface_ ? DISP_E_MEMBERNOTFOUND : kGone; }

HRESULT KeyAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    if (!surface_) return kGone;
    long id = 0;
    if (!ChildOf(child, id)) return E_INVALIDARG;
    RECT rect{};
    if (const KeyEntry* key = KeyOf(id)) {
        // The key's rectangle is in the surface's client coordinates, while clients expect screen
        // coordinates; its two corners are mapped as two points. With the client origin at (300,
        // 400), a key from (10, 20) to (50, 60) is reported at (310, 420), 40 wide and 40 high.
        rect = surface_->KeyRect(*key);
        ::MapWindowPoints(surface_->Hwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
    } else {
        ::GetWindowRect(surface_->Hwnd(), &rect);
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT KeyAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (end == nullptr) return E_POINTER;
    ClearVariant(end);
    if (!surface_) return kGone;
    long id = 0;
    if (!ChildOf(start, id)) return E_INVALIDARG;
    // Zero stands for "nowhere to go", which is free for that use because no direction leads to
    // the keyboard itself.
    long to = 0;
    switch (direction) {
        case NAVDIR_FIRSTCHILD: to = id == CHILDID_SELF ? 1 : 0; break;
        case NAVDIR_LASTCHILD: to = id == CHILDID_SELF ? kKeyCount : 0; break;
        // Next and previous follow the order of the key table and do not wrap: next from kKeyCount
        // and previous from 1 both end as S_FALSE. Directions by position, such as up or left,
        // take the default branch.
        case NAVDIR_NEXT: to = id != CHILDID_SELF && id < kKeyCount ? id + 1 : 0; break;
        case NAVDIR_PREVIOUS: to = id > 1 ? id - 1 : 0; break;
        default: return S_FALSE;
    }
    if (to == 0) return S_FALSE;
    SetLong(end, to);
    return S_OK;
}

HRESULT KeyAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (child == nullptr) return E_POINTER;
    ClearVariant(child);
    if (!surface_) return kGone;
    POINT point{x, y};
    ::ScreenToClient(surface_->Hwnd(), &point);
    RECT client{};
    ::GetClientRect(surface_->Hwnd(), &client);
    // Outside the client area the answer is S_FALSE with an empty variant; inside it, a point that
    // falls on no key belongs to the keyboard itself.
    if (!::PtInRect(&client, point)) return S_FALSE;
    const KeyEntry* key = surface_->KeyAt(point);
    SetLong(child, key != nullptr ? ChildIdOf(*key) : CHILDID_SELF);
    return S_OK;
}

HRESULT KeyAccessible::accDoDefaultAction(VARIANT child) {
    if (!surface_) return kGone;
    long id = 0;
    if (!ChildOf(child, id)) return E_INVALIDARG;
    // Only keys can be pressed. The message carries the key's index counted from zero, so child 1
    // is posted as 0.
    if (id == CHILDID_SELF) return DISP_E_MEMBERNOTFOUND;
    // Done when the tool's call has returned, as a click would be, never inside the call.
    ::PostMessageW(surface_->Hwnd(), kMsgClickKey, static_cast<WPARAM>(id - 1), 0);
    return S_OK;
}

HRESULT KeyAccessible::put_accName(VARIANT, BSTR) { return surface_ ? E_NOTIMPL : kGone; }
HRESULT KeyAccessible::put_accValue(VARIANT, BSTR) { return surface_ ? E_NOTIMPL : kGone; }

}  // namespace vantrel::win32
