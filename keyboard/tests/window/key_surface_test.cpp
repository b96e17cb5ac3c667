// The picture keyboard on its own: a key surface in a window of the test's own, driven with real
// mouse input and read back through its painting and through its accessible object.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "form1_fixture.h"
#include "keyboard/core/key_layout.h"
#include "keyboard/core/window_geometry.h"
#include "keyboard/win32/control_ids.h"
#include "keyboard/win32/face_painter.h"
#include "keyboard/win32/key_surface.h"

namespace vantrel::testing {
namespace {

struct KeyEvent {
    bool press;
    std::string_view id;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

std::ostream& operator<<(std::ostream& out, const KeyEvent& e) {
    return out << (e.press ? "press " : "release ") << e.id;
}

class RecordingListener final : public win32::KeyListener {
public:
    std::vector<KeyEvent> events;
    void OnKeyPress(const KeyEntry& key) override { events.push_back({true, key.id}); }
    void OnKeyRelease(const KeyEntry& key) override { events.push_back({false, key.id}); }
};

// A top-level window of the test's own, sized like the keyboard window's client area.
class HostWindow {
public:
    HostWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VantrelSurfaceHost";
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        ::RegisterClassW(&wc);
        hwnd_.reset(::CreateWindowExW(0, wc.lpszClassName, L"surface", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100,
                                      100, 496, 688, nullptr, nullptr, wc.hInstance, nullptr));
        ::SetForegroundWindow(hwnd_.get());
    }
    HWND Hwnd() const { return hwnd_.get(); }

private:
    win32::unique_hwnd hwnd_;
};

class KeySurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(surface.Create(host.Hwnd(), kKeySurfaceId, 96)); }
    void TearDown() override { MouseButtons({MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP}); Pump(); }

    void Pump() {
        for (int i = 0; i < 10; ++i) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
            ::Sleep(10);
        }
    }

    POINT OnScreen(POINT client) const {
        ::ClientToScreen(host.Hwnd(), &client);
        return client;
    }
    POINT Centre(std::string_view id) const {
        const RECT r = surface.KeyRectInParent(*FindKey(id));
        return OnScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    win32::com_apartment com;
    RecordingListener listener;
    HostWindow host;
    win32::KeySurface surface{listener};
};

const std::vector<KeyEvent> kClickEsc = {{true, "R1C1"}, {false, "R1C1"}};

TEST_F(KeySurfaceTest, EachButtonPressesAndReleasesTheKeyUnderThePointer) {
    const std::pair<DWORD, DWORD> buttons[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                                               {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                                               {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};
    for (const auto& [down, up] : buttons) {
        listener.events.clear();
        MoveMouse(Centre("R3C5"));
        MouseButtons({down});
        Pump();
        EXPECT_EQ(listener.events, (std::vector<KeyEvent>{{true, "R3C5"}})) << "nothing but the press until the release";
        MouseButtons({up});
        Pump();
        EXPECT_EQ(listener.events, (std::vector<KeyEvent>{{true, "R3C5"}, {false, "R3C5"}})) << down;
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(KeySurfaceTest, TheReleaseGoesToThePressedKeyWhereverThePointerIs) {
    MoveMouse(Centre("R1C1"));
    MouseButtons({MOUSEEVENTF_LEFTDOWN});
    Pump();
    MoveMouse(Centre("R7C4"));         // over another key
    MoveMouse(OnScreen({-50, -50}));   // and outside the window
    MouseButtons({MOUSEEVENTF_LEFTUP});
    Pump();
    EXPECT_EQ(listener.events, kClickEsc);
}

TEST_F(KeySurfaceTest, ASecondButtonWhileOneIsHeldStartsNothing) {
    MoveMouse(Centre("R1C1"));
    MouseButtons({MOUSEEVENTF_LEFTDOWN});
    Pump();
    MoveMouse(Centre("R4C8"));
    MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    Pump();
    EXPECT_EQ(listener.events, (std::vector<KeyEvent>{{true, "R1C1"}}));
    MouseButtons({MOUSEEVENTF_LEFTUP});
    Pump();
    EXPECT_EQ(listener.events, kClickEsc);
}

TEST_F(KeySurfaceTest, CaptureTakenAwayCompletesTheClick) {
    MoveMouse(Centre("R1C1"));
    MouseButtons({MOUSEEVENTF_LEFTDOWN});
    Pump();
    ASSERT_EQ(::GetCapture(), surface.Hwnd());
    ::SetCapture(host.Hwnd());
    EXPECT_EQ(listener.events, kClickEsc);
    ::ReleaseCapture();
    MouseButtons({MOUSEEVENTF_LEFTUP});
    Pump();
    EXPECT_EQ(listener.events, kClickEsc) << "the late release finds nothing held";
}

TEST_F(KeySurfaceTest, ClicksBetweenKeysPressNothingAndTakeNoFocus) {
    HWND focused = ::GetFocus();
    for (POINT gap : {POINT{38, 420}, POINT{20, 443}, POINT{318, 660}}) {
        MoveMouse(OnScreen(gap));
        MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
        Pump();
    }
    MoveMouse(Centre("R1C1"));
    MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    Pump();
    EXPECT_EQ(listener.events, kClickEsc);
    EXPECT_EQ(::GetFocus(), focused);
}

// The surface's own pixels for a key, in the host's client area.
Rgb Pixel(const ScreenPixels& shot, const RECT& key, int x, int y) { return shot.At(key.left + x, key.top + y); }

// The face painter's own picture of a face, at the key's size.
std::vector<Rgb> PaintedFace(const KeyEntry& key, KeyFace face, int dpi) {
    const PixelRect size = ScaleRect(key.rect, dpi);
    win32::unique_window_dc screen(nullptr);
    win32::offscreen_canvas canvas(screen.get(), size.width, size.height);
    const RECT bounds{0, 0, size.width, size.height};
    win32::FacePainter(dpi).Paint(canvas.dc(), key, face, bounds);
    std::vector<Rgb> pixels;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const COLORREF c = ::GetPixel(canvas.dc(), x, y);
            pixels.push_back({GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    return pixels;
}

std::vector<Rgb> ShownFace(const ScreenPixels& shot, const RECT& key) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < key.bottom - key.top; ++y)
        for (int x = 0; x < key.right - key.left; ++x) pixels.push_back(Pixel(shot, key, x, y));
    return pixels;
}

TEST_F(KeySurfaceTest, TheSurfaceShowsEachKeysVisibleFaceAsTheFacePainterDrawsIt) {
    const std::pair<const char*, KeyFace> cases[] = {
        {"R1C1", KeyFace::Pressed}, {"R4C8", KeyFace::Small}, {"R3C9", KeyFace::PolishSmall}, {"R7C4", KeyFace::Pressed},
        {"R3C14", KeyFace::Normal}, {"R2C2", KeyFace::Normal}};
    for (const auto& [id, face] : cases) {
        const KeyEntry& key = *FindKey(id);
        surface.ShowFace(key, face);
        if (face != KeyFace::Normal) surface.HideFace(key, KeyFace::Normal);
    }
    const ScreenPixels shot(host.Hwnd());
    for (const auto& [id, face] : cases) {
        const KeyEntry& key = *FindKey(id);
        EXPECT_TRUE(ShownFace(shot, surface.KeyRectInParent(key)) == PaintedFace(key, face, 96))
            << id << " face " << int(face);
    }
}

TEST_F(KeySurfaceTest, AFaceChangeChangesThatKeysPictureAlone) {
    const ScreenPixels before(host.Hwnd());
    const KeyEntry& key = *FindKey("R5C5");
    surface.ShowFace(key, KeyFace::Pressed);
    surface.HideFace(key, KeyFace::Normal);
    const ScreenPixels pressed(host.Hwnd());
    const RECT rect = surface.KeyRectInParent(key);
    int changed = 0;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x) {
            if (before.At(x, y) == pressed.At(x, y)) continue;
            ++changed;
            ASSERT_TRUE(::PtInRect(&rect, POINT{x, y})) << "pixel " << x << "," << y << " outside the key changed";
        }
    EXPECT_GT(changed, 0);

    surface.ShowFace(key, KeyFace::Normal);
    surface.HideFace(key, KeyFace::Pressed);
    const ScreenPixels after(host.Hwnd());
    EXPECT_TRUE(ShownFace(after, rect) == ShownFace(before, rect)) << "the normal face is back";
    EXPECT_EQ(surface.VisibleFaces(key), FaceSet{KeyFace::Normal});
}

// The accessible object of the surface, got as a tool gets it.
win32::com_ptr<IAccessible> AccessibleOf(HWND window) {
    win32::com_ptr<IAccessible> accessible;
    EXPECT_EQ(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                           accessible.put_void()),
              S_OK);
    return accessible;
}

VARIANT Child(long id) {
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::wstring NameOf(IAccessible& accessible, long id) {
    BSTR name = nullptr;
    if (accessible.get_accName(Child(id), &name) != S_OK) return L"<none>";
    std::wstring text(name, ::SysStringLen(name));
    ::SysFreeString(name);
    return text;
}

long ChildId(std::string_view id) { return KeyIndex(*FindKey(id)) + 1; }

TEST_F(KeySurfaceTest, AssistiveToolsSeeOneNamedPushButtonPerKey) {
    auto accessible = AccessibleOf(surface.Hwnd());
    ASSERT_TRUE(accessible);
    LONG count = 0;
    ASSERT_EQ(accessible->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 93);

    const std::pair<const char*, const wchar_t*> names[] = {
        {"R1C1", L"Esc"},   {"R3C2", L"\u0104"},   {"R3C14", L"Backspace"}, {"R7C4", L"Space"},
        {"R3C1", L"Pl"},    {"R4C8", L"U"},        {"R7C2", L"Windows"},    {"R6C12", L"Up"}};
    for (const auto& [id, name] : names) EXPECT_EQ(NameOf(*accessible.get(), ChildId(id)), name) << id;

    for (const KeyEntry& key : KeyTable()) {
        SCOPED_TRACE(std::string(key.id));
        const long id = KeyIndex(key) + 1;
        EXPECT_EQ(NameOf(*accessible.get(), id), KeyName(key));
        VARIANT role;
        ASSERT_EQ(accessible->get_accRole(Child(id), &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
        LONG x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(accessible->accLocation(&x, &y, &w, &h, Child(id)), S_OK);
        const POINT topLeft = OnScreen({key.rect.x, key.rect.y});
        EXPECT_EQ(x, topLeft.x);
        EXPECT_EQ(y, topLeft.y);
        EXPECT_EQ(w, key.rect.width);
        EXPECT_EQ(h, key.rect.height);
        BSTR action = nullptr;
        ASSERT_EQ(accessible->get_accDefaultAction(Child(id), &action), S_OK);
        EXPECT_STREQ(action, L"Press");
        ::SysFreeString(action);
    }
}

TEST_F(KeySurfaceTest, AKeyReadsAsPressedWhileItsPressedFaceShows) {
    auto accessible = AccessibleOf(surface.Hwnd());
    ASSERT_TRUE(accessible);
    const KeyEntry& key = *FindKey("R6C1");
    auto pressed = [&] {
        VARIANT state;
        EXPECT_EQ(accessible->get_accState(Child(ChildId("R6C1")), &state), S_OK);
        return (state.lVal & STATE_SYSTEM_PRESSED) != 0;
    };
    EXPECT_FALSE(pressed());
    surface.ShowFace(key, KeyFace::Pressed);
    surface.HideFace(key, KeyFace::Normal);
    EXPECT_TRUE(pressed());
    surface.ShowFace(key, KeyFace::Normal);
    surface.HideFace(key, KeyFace::Pressed);
    EXPECT_FALSE(pressed());
}

TEST_F(KeySurfaceTest, TheDefaultActionPressesAndReleasesTheKeyOnce) {
    auto accessible = AccessibleOf(surface.Hwnd());
    ASSERT_TRUE(accessible);
    ASSERT_EQ(accessible->accDoDefaultAction(Child(ChildId("R3C5"))), S_OK);
    Pump();
    EXPECT_EQ(listener.events, (std::vector<KeyEvent>{{true, "R3C5"}, {false, "R3C5"}}));

    VARIANT hit;
    const POINT centre = Centre("R7C4");
    ASSERT_EQ(accessible->accHitTest(centre.x, centre.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, ChildId("R7C4"));
}

TEST_F(KeySurfaceTest, AnObjectKeptPastItsWindowAnswersThatTheWindowIsGone) {
    auto accessible = AccessibleOf(surface.Hwnd());
    ASSERT_TRUE(accessible);
    ::DestroyWindow(surface.Hwnd());
    LONG count = 0;
    EXPECT_NE(accessible->get_accChildCount(&count), S_OK);
    EXPECT_NE(accessible->accDoDefaultAction(Child(1)), S_OK);
}

}  // namespace
}  // namespace vantrel::testing
