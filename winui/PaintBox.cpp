#include "winui/PaintBox.h"

#include "winui/Gdi.h"

namespace winui {

bool PaintBox::Create(HWND parent, int id, int x, int y, int width, int height) {
    return Window::Create("OrvalinkPaintBox", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, x, y, width, height,
                          parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

void PaintBox::SetBounds(int x, int y, int width, int height) {
    MoveWindow(Handle(), x, y, width > 0 ? width : 0, height > 0 ? height : 0, TRUE);
}

int PaintBox::Width() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.right;
}

int PaintBox::Height() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.bottom;
}

void PaintBox::Repaint() { InvalidateRect(Handle(), nullptr, FALSE); }

LRESULT PaintBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT: {
            PaintScope paint(Handle());
            const int width = Width(), height = Height();
            MemoryDc memory(paint.Dc(), width, height);
            if (memory.Valid() && onPaint) {
                onPaint(memory.Dc(), width, height);
                memory.CopyTo(paint.Dc());
            }
            return 0;
        }
        default:
            return Window::HandleMessage(msg, wParam, lParam);
    }
}

}  // namespace winui
