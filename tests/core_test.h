// The fixture every core test starts from: a fresh fake and the program's state as at start.
#pragma once

#include "app/app.h"
#include "display/ddraw.h"
#include "platform/fit.h"
#include "fxframe.h"
#include "frame/frame.h"
#include "picture/picture.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "sync/sync.h"
#include "tests/fake/fake.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::Reset();
        MainWindow = NULL;
        StartTime = 0;
        AppActive = 0;
        App = AppState();  // no failure, no key hook, no switch waiting
        free(FrameBuffer); // buffers in FrameBuffer and ConvertBuffer always come from malloc
        free(ConvertBuffer);
        FrameBuffer = NULL;
        ConvertBuffer = NULL;
        memset(Palette, 0, sizeof Palette);
        DDrawObject = NULL;
        PrimarySurface = NULL;
        BackSurface = NULL;
        Display = DisplayState(); // the device closed, its frame and readout as at start
        Fps = 0;
        FpsTick = 0;
        FpsFrames = 0;
        FpsVisible = 0;
        VIS_Width = 320;
        VIS_Height = 240;
        VIS_Depth = 8;
        FAIL_Say(NULL);
        DDRAW_SetAspect(0, 0);
        SND_UseVorbis(); // every decoder, as the program whose data needs them has
        SND_UseModule();
        PIC_UsePng();
        SND_ResetClock();
        SYNC_Reset();
    }

    // The display as DDRAW_Init leaves it, without going through it.
    static void UseFakeDisplay() {
        DDrawObject = fake::device;
        PrimarySurface = fake::primary;
        BackSurface = fake::back;
        Display.path = DDRAW_EXCLUSIVE;
    }

    static int RunWinMain() { return WinMain(NULL, NULL, NULL, SW_SHOWDEFAULT); }
};

// The message boxes shown so far, as "caption|text|style|owner".
inline std::vector<std::string> Boxes() {
    std::vector<std::string> boxes;
    for (const fake::Call &c : fake::CallsTo("MessageBoxA"))
        boxes.push_back(c.texts[1] + "|" + c.texts[0] + "|" + std::to_string(c.args[1]) + "|" +
                        std::to_string(c.args[0]));
    return boxes;
}

// The names recorded from position `from` on.
inline std::vector<std::string> NamesFrom(long from) {
    std::vector<std::string> names = fake::Names();
    return std::vector<std::string>(names.begin() + from, names.end());
}
