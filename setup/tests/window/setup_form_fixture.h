// Creates the real setup window in the test process.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "setup/win32/form1.h"

namespace vantrel::setup::testing {

class RecordingSetupHost final : public win32::SetupHost {
public:
    std::wstring folder = L"C:\\no medium here";
    std::vector<std::wstring> failures;
    std::vector<int> closed;

    std::wstring SetupFolder() override { return folder; }
    void ReportFailure(HWND, const std::wstring& message) override { failures.push_back(message); }
    void WindowClosed(int exitCode) override { closed.push_back(exitCode); }
};

class SetupFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<win32::Form1>(host);
        ASSERT_TRUE(form->Open());
        form->DoEvents();
    }
    void TearDown() override {
        if (form && form->Hwnd()) ::DestroyWindow(form->Hwnd());
        form.reset();
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    }

    RecordingSetupHost host;
    std::unique_ptr<win32::Form1> form;
};

}  // namespace vantrel::setup::testing
