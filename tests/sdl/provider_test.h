// The fixture of the SDL provider's tests: SDL's dummy video driver, one window of ours, and
// the messages its procedure heard.
#pragma once

#include "platform/sdl/screen.h"

#include <gtest/gtest.h>

#include <vector>

struct Heard {
    UINT message;
    WPARAM wParam;
};

class ProviderTest : public ::testing::Test {
  protected:
    static std::vector<Heard> heard;
    static LRESULT answer; // what the procedure returns for WM_SYSCOMMAND
    HWND window = NULL;

    // Records every message; quits on WM_DESTROY as the framework's procedure does.
    static LRESULT WINAPI Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        heard.push_back({message, wParam});
        if (message == WM_SYSCOMMAND)
            return answer;
        if (message == WM_DESTROY) {
            PostQuitMessage(3);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        heard.clear();
        answer = 1;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Procedure;
        wc.lpszClassName = "ProviderTest";
        ASSERT_NE(RegisterClassA(&wc), 0);
        window = CreateWindowExA(0, "ProviderTest", "test", WS_POPUP, 0, 0, 640, 480, NULL, NULL,
                                 NULL, NULL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }

    bool HeardOf(UINT message, WPARAM wParam) const {
        for (const ::Heard &h : heard)
            if (h.message == message && h.wParam == wParam)
                return true;
        return false;
    }

    // A device bound to the window, in a width x height x bpp mode, with its flipping chain.
    void OpenChain(int bpp, IDirectDrawSurface7 **primary, IDirectDrawSurface7 **back) {
        IDirectDraw7 *dd = NULL;
        ASSERT_EQ(DirectDrawCreateEx(NULL, (LPVOID *)&dd, IID_IDirectDraw7, NULL), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
        ASSERT_EQ(dd->SetDisplayMode(320, 240, bpp, 0, 0), DD_OK) << SDL_GetError();
        DDSURFACEDESC2 desc = {};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        desc.dwBackBufferCount = 1;
        ASSERT_EQ(dd->CreateSurface(&desc, primary, NULL), DD_OK);
        DDSCAPS2 caps = {};
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        ASSERT_EQ((*primary)->GetAttachedSurface(&caps, back), DD_OK);
    }

    static DDSURFACEDESC2 LockOk(IDirectDrawSurface7 *surface) {
        DDSURFACEDESC2 desc = {};
        desc.dwSize = sizeof desc;
        EXPECT_EQ(surface->Lock(NULL, &desc, 0, NULL), DD_OK);
        return desc;
    }
};

inline std::vector<Heard> ProviderTest::heard;
inline LRESULT ProviderTest::answer;
