#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "winui/MessagePump.h"
#include "winui/Window.h"

namespace {

class ProbeWindow : public winui::Window {
public:
    int created = 0;
    int errors = 0;
    bool throwOnUser = false;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_CREATE) ++created;
        if (msg == WM_USER + 7) {
            if (throwOnUser) throw std::runtime_error("handler failed");
            return 42;
        }
        return DefaultHandler(msg, wParam, lParam);
    }
    void OnHandlerError(const char*) override { ++errors; }
};

TEST(Window, StoresObjectAtCreationAndRoutesMessages) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    EXPECT_EQ(window.created, 1);
    EXPECT_EQ(SendMessageA(window.Handle(), WM_USER + 7, 0, 0), 42);
    EXPECT_EQ(window.Caption(), "Probe");
    window.Destroy();
    EXPECT_EQ(window.Handle(), nullptr);
}

TEST(Window, ExceptionNeverLeavesTheWindowProcedure) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    window.throwOnUser = true;
    EXPECT_EQ(SendMessageA(window.Handle(), WM_USER + 7, 0, 0), 0);
    EXPECT_EQ(window.errors, 1);
}

TEST(MessagePump, WaitUntilDispatchesAndEscReachesKeyPreview) {
    ProbeWindow window;
    ASSERT_TRUE(window.Create("OrvalinkProbe", "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 0, 200, 100));
    bool aborted = false;
    winui::MessagePump::SetKeyPreview(window.Handle(), [&](WPARAM key) {
        if (key != VK_ESCAPE) return false;
        aborted = true;
        return true;
    });
    PostMessageA(window.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(winui::MessagePump::WaitUntil([&] { return aborted; }), winui::PumpResult::Continue);
    EXPECT_TRUE(aborted);
    winui::MessagePump::SetKeyPreview(nullptr, nullptr);
}

}  // namespace
