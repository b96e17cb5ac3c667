// Creates the real keyboard window in the test process and drives it with real messages.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/win32/module_path.h"
#include "keyboard/core/face_design.h"
#include "keyboard/tests/support/real_input.h"
#include "keyboard/win32/form1.h"
#include "keyboard/win32/system_keyboard_win32.h"

namespace vantrel::testing {

class RecordingHost final : public win32::KeyboardHost {
public:
    std::wstring folder = win32::ProgramFolder();  // the snippet files are copied beside the test
    std::vector<std::wstring> problems;
    int closed = 0;
    bool asYouType = false;  // as the person last chose it
    int asYouTypeSaves = 0;
    std::wstring saveProblem;  // when not empty, saving the setting fails with it

    std::wstring ProgramFolder() override { return folder; }
    bool LoadAsYouType() override { return asYouType; }
    bool SaveAsYouType(bool on, std::wstring& why) override {
        ++asYouTypeSaves;
        why = saveProblem;
        if (saveProblem.empty()) asYouType = on;
        return saveProblem.empty();
    }
    void ReportStartupProblem(HWND, const std::wstring& message) override { problems.push_back(message); }
    void WindowClosed() override { ++closed; }
};

class Form1Test : public ::testing::Test {
protected:
    void TearDown() override {
        form.reset();
        DrainMessages();
    }

    // Opens the window as the program does; the start-up sequence has finished on return.
    win32::Form1& Open() {
        form = std::make_unique<win32::Form1>(host, system);
        EXPECT_TRUE(form->Open());
        ::SetForegroundWindow(form->Hwnd());
        form->DoEvents();
        return *form;
    }

    void DrainMessages() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }

    // A left click at the key's centre, as a person makes it; the events are handled on return.
    void ClickKey(const win32::Form1& window, const KeyEntry& key);

    // Lets queued input reach the window: synthesised input arrives through the system's
    // queue a little later than the call that made it.
    void Pump(int rounds = 10) {
        for (int i = 0; i < rounds; ++i) {
            form->DoEvents();
            ::Sleep(10);
        }
        form->DoEvents();
    }

    RecordingHost host;
    win32::Win32SystemKeyboard system;
    std::unique_ptr<win32::Form1> form;
};

inline RECT WindowRect(HWND hwnd) {
    RECT rect{};
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

// A child's rectangle in its parent's client area.
inline RECT ChildRect(HWND child) {
    RECT rect = WindowRect(child);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A copy of what a window shows in its client area, taken from the window itself once its
// pending painting is done: the pixels that its WM_PAINT handlers drew.
class ScreenPixels {
public:
    explicit ScreenPixels(HWND window) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client{};
        ::GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        win32::unique_window_dc screen(window);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        win32::unique_hbitmap bitmap(::CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        win32::unique_hdc memory(::CreateCompatibleDC(screen.get()));
        {
            win32::unique_select_object select(memory.get(), bitmap.get());
            ::BitBlt(memory.get(), 0, 0, width_, height_, screen.get(), 0, 0, SRCCOPY);
        }
        ::GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_);
    }

    Rgb At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
        const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
        return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

inline void Form1Test::ClickKey(const win32::Form1& window, const KeyEntry& key) {
    MoveMouse(KeyCentre(window.Hwnd(), window.Dpi(), key));
    MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    Pump();
}

}  // namespace vantrel::testing
