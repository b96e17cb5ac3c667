// Owners for Win32 handles and COM pointers, one small move-only type per kind of handle, in the
// manner of wil's unique_any. Each closes its handle exactly once.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <unknwn.h>

#include <cstdint>
#include <utility>

namespace vantrel::win32 {

template <typename Handle, auto Close, std::intptr_t InvalidValue = 0>
class unique_any {
public:
    using pointer = Handle;

    unique_any() = default;
    explicit unique_any(Handle handle) : handle_(handle) {}
    unique_any(const unique_any&) = delete;
    unique_any& operator=(const unique_any&) = delete;
    unique_any(unique_any&& other) noexcept : handle_(other.release()) {}
    unique_any& operator=(unique_any&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~unique_any() { reset(); }

    static Handle invalid() { return reinterpret_cast<Handle>(InvalidValue); }
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != invalid(); }

    void reset(Handle handle = invalid()) {
        if (handle_ != invalid()) Close(handle_);
        handle_ = handle;
    }
    [[nodiscard]] Handle release() { return std::exchange(handle_, invalid()); }
    // For APIs that return a handle through a pointer; closes what was held.
    Handle* put() {
        reset();
        return &handle_;
    }

private:
    Handle handle_ = invalid();
};

using unique_hwnd = unique_any<HWND, &::DestroyWindow>;
using unique_hfont = unique_any<HFONT, &::DeleteObject>;
using unique_hbitmap = unique_any<HBITMAP, &::DeleteObject>;
using unique_hbrush = unique_any<HBRUSH, &::DeleteObject>;
using unique_hpen = unique_any<HPEN, &::DeleteObject>;
using unique_hdc = unique_any<HDC, &::DeleteDC>;
using unique_handle = unique_any<HANDLE, &::CloseHandle>;
using unique_hfile = unique_any<HANDLE, &::CloseHandle, -1>;  // INVALID_HANDLE_VALUE
using unique_hfind = unique_any<HANDLE, &::FindClose, -1>;    // FindFirstFile's; INVALID_HANDLE_VALUE
using unique_hkey = unique_any<HKEY, &::RegCloseKey>;
using unique_hmodule = unique_any<HMODULE, &::FreeLibrary>;
using unique_hhook = unique_any<HHOOK, &::UnhookWindowsHookEx>;
using unique_hmenu = unique_any<HMENU, &::DestroyMenu>;
using unique_hlocal = unique_any<HLOCAL, &::LocalFree>;  // what the system allocated with LocalAlloc

// Selects an object into a DC and puts the previous one back when it goes.
class unique_select_object {
public:
    unique_select_object(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    unique_select_object(const unique_select_object&) = delete;
    unique_select_object& operator=(const unique_select_object&) = delete;
    ~unique_select_object() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A DC from BeginPaint, ended when it goes.
class unique_paint {
public:
    explicit unique_paint(HWND hwnd) : hwnd_(hwnd) { ::BeginPaint(hwnd_, &ps_); }
    unique_paint(const unique_paint&) = delete;
    unique_paint& operator=(const unique_paint&) = delete;
    ~unique_paint() { ::EndPaint(hwnd_, &ps_); }
    HDC dc() const { return ps_.hdc; }
    const RECT& area() const { return ps_.rcPaint; }  // what needs painting

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
};

// A window's DC from GetDC, released when it goes.
class unique_window_dc {
public:
    explicit unique_window_dc(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    unique_window_dc(const unique_window_dc&) = delete;
    unique_window_dc& operator=(const unique_window_dc&) = delete;
    ~unique_window_dc() {
        if (dc_ != nullptr) ::ReleaseDC(hwnd_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// A memory DC with a bitmap of its own selected into it: a picture drawn off the screen.
class offscreen_canvas {
public:
    offscreen_canvas() = default;
    offscreen_canvas(HDC like, int width, int height)
        : dc_(::CreateCompatibleDC(like)), bitmap_(::CreateCompatibleBitmap(like, width, height)) {
        if (dc_ && bitmap_) previous_ = ::SelectObject(dc_.get(), bitmap_.get());
    }
    offscreen_canvas(const offscreen_canvas&) = delete;
    offscreen_canvas& operator=(const offscreen_canvas&) = delete;
    offscreen_canvas(offscreen_canvas&& other) noexcept
        : dc_(std::move(other.dc_)), bitmap_(std::move(other.bitmap_)), previous_(std::exchange(other.previous_, nullptr)) {}
    offscreen_canvas& operator=(offscreen_canvas&& other) noexcept {
        if (this != &other) {
            reset();
            dc_ = std::move(other.dc_);
            bitmap_ = std::move(other.bitmap_);
            previous_ = std::exchange(other.previous_, nullptr);
        }
        return *this;
    }
    ~offscreen_canvas() { reset(); }

    HDC dc() const { return dc_.get(); }
    explicit operator bool() const { return previous_ != nullptr; }

private:
    // The bitmap is taken out of the DC before either goes: a selected bitmap cannot be deleted.
    void reset() {
        if (previous_ != nullptr) ::SelectObject(dc_.get(), previous_);
        previous_ = nullptr;
        dc_.reset();
        bitmap_.reset();
    }

    unique_hdc dc_;
    unique_hbitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
};

// COM on this thread, single-threaded apartment, for as long as this lives.
class com_apartment {
public:
    com_apartment() : initialized_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    com_apartment(const com_apartment&) = delete;
    com_apartment& operator=(const com_apartment&) = delete;
    ~com_apartment() {
        if (initialized_) ::CoUninitialize();
    }

private:
    bool initialized_;
};

// OLE on this thread (COM in a single-threaded apartment, the OLE clipboard, drag and drop),
// for as long as this lives.
class ole_apartment {
public:
    ole_apartment() : initialized_(SUCCEEDED(::OleInitialize(nullptr))) {}
    ole_apartment(const ole_apartment&) = delete;
    ole_apartment& operator=(const ole_apartment&) = delete;
    ~ole_apartment() {
        if (initialized_) ::OleUninitialize();
    }

private:
    bool initialized_;
};

// A reference-counted COM interface pointer.
template <typename T>
class com_ptr {
public:
    com_ptr() = default;
    com_ptr(const com_ptr& other) : ptr_(other.ptr_) {
        if (ptr_) ptr_->AddRef();
    }
    com_ptr(com_ptr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    com_ptr& operator=(com_ptr other) noexcept {
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~com_ptr() { reset(); }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void reset() {
        if (ptr_) std::exchange(ptr_, nullptr)->Release();
    }
    // For APIs that hand out an interface through a pointer; releases what was held.
    T** put() {
        reset();
        return &ptr_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

    template <typename U>
    com_ptr<U> query() const {
        com_ptr<U> result;
        if (ptr_) ptr_->QueryInterface(__uuidof(U), result.put_void());
        return result;
    }

private:
    T* ptr_ = nullptr;
};

}  // namespace vantrel::win32
