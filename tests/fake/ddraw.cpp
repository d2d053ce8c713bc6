// The fake DirectDraw device and surfaces; only the back buffer has pixels.
#include "tests/fake/internal.h"

#include <string.h>
#include <string>

using fake::H;
using fake::Record;
using fake::script;

namespace {

// One class stands for the primary, back and frame surfaces, which differ only by name. Each
// method records its call as the name, a dot and the method, so tests look for "Back.Lock" or
// "Primary.Flip", and answers from fake::script.
struct Surface : IDirectDrawSurface7 {
    std::string name;
    explicit Surface(const char *n) : name(n) {}

    void Log(const char *method, std::vector<uint64_t> args = {}) {
        Record((name + "." + method).c_str(), std::move(args));
    }
    // Returns 0 and frees nothing, because the surfaces are static objects that outlive every
    // test.
    DWORD STDMETHODCALLTYPE Release() override {
        Log("Release");
        return 0;
    }
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                 IDirectDrawSurface7 **surface) override;
    // Takes the next scripted lock result and returns it before touching desc if it fails. On
    // success it hands out fake::backMemory with script.pitch as the pitch. Every surface's Lock
    // gives out this same memory.
    HRESULT STDMETHODCALLTYPE Lock(LPRECT area, LPDDSURFACEDESC2 desc, DWORD flags,
                                   HANDLE event) override {
        Log("Lock", {H(area), desc->dwSize, flags, H(event)});
        HRESULT result = fake::Next(script.locks);
        if (result != DD_OK)
            return result;
        // With the defaults, 1280 pitch times 240 rows gives 307200 bytes.
        size_t size = (size_t)script.pitch * script.rows;
        // The memory is refilled only when the size changes, so what the program wrote survives
        // later locks of the same size.
        if (fake::backMemory.size() != size)
            fake::backMemory.assign(size, 0xCD); // marks bytes nobody wrote
        desc->lPitch = script.pitch;
        desc->lpSurface = fake::backMemory.data();
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE Unlock(LPRECT area) override {
        Log("Unlock", {H(area)});
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDC(HDC *dc) override {
        Log("GetDC");
        *dc = (HDC)0xDC;
        return script.getDC;
    }
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) override {
        Log("ReleaseDC", {H(dc)});
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE Flip(IDirectDrawSurface7 *target, DWORD flags) override {
        Log("Flip", {H(target), flags});
        // onFlip runs before the next result is taken from script.flips, so a test can queue or
        // change flip results from inside it.
        if (script.onFlip)
            script.onFlip();
        return fake::Next(script.flips);
    }
    HRESULT STDMETHODCALLTYPE Restore() override {
        Log("Restore");
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE SetClipper(IDirectDrawClipper *clipper) override {
        Log("SetClipper", {H(clipper)});
        return DD_OK;
    }
    // Records the area, the source's name in texts, the flags and any fill colour.
    HRESULT STDMETHODCALLTYPE Blt(LPRECT area, IDirectDrawSurface7 *source, LPRECT sourceArea,
                                  DWORD flags, LPDDBLTFX fx) override {
        // A null area is recorded as four -1s, so a whole-surface blit can be told from one given
        // a rectangle.
        RECT a = area ? *area : RECT{-1, -1, -1, -1};
        // No fx records 0xFFFFFFFF as the colour, and no source records an empty name. The source
        // area is kept only as its handle.
        Record((name + ".Blt").c_str(),
               {(uint64_t)a.left, (uint64_t)a.top, (uint64_t)a.right, (uint64_t)a.bottom, flags,
                fx ? fx->dwFillColor : 0xFFFFFFFFu, H(sourceArea)},
               {source ? static_cast<Surface *>(source)->name : ""});
        return script.blit;
    }
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) override {
        Log("GetSurfaceDesc", {desc->dwSize});
        desc->dwFlags = DDSD_PIXELFORMAT;
        desc->ddpfPixelFormat.dwFlags = DDPF_RGB;
        // The bit count is script.bitCount if set, else the depth of the last SetDisplayMode that
        // was granted, else 32. For example, with bitCount 0 after a granted 16-bit mode, it is
        // 16.
        desc->ddpfPixelFormat.dwRGBBitCount = script.bitCount ? script.bitCount
                                              : script.asked  ? script.asked
                                                              : 32; // the desktop's
        return script.describe;
    }
};

// The three fixed surfaces that CreateSurface and GetAttachedSurface hand out and fake.h exposes
// as primary, back and frame.
Surface primarySurface("Primary");
Surface backSurface("Back");
Surface frameSurface("Frame");

struct Clipper : IDirectDrawClipper {
    DWORD STDMETHODCALLTYPE Release() override {
        Record("Clipper.Release");
        return 0;
    }
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND hwnd) override {
        Record("Clipper.SetHWnd", {flags, H(hwnd)});
        return DD_OK;
    }
};
Clipper theClipper;

HRESULT Surface::GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7 **surface) {
    Log("GetAttachedSurface", {caps->dwCaps});
    // Keeps the caps asked for, so tests can check them in fake::attachedCaps.
    fake::attachedCaps = *caps;
    // Only on success is *surface set, to the back surface; a scripted failure leaves it as the
    // caller had it.
    if (script.attached == DD_OK)
        *surface = &backSurface;
    return script.attached;
}

struct Device : IDirectDraw7 {
    DWORD STDMETHODCALLTYPE Release() override {
        Record("Device.Release");
        return 0;
    }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hwnd, DWORD flags) override {
        Record("Device.SetCooperativeLevel", {H(hwnd), flags});
        return script.cooperate;
    }
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                             DWORD refreshRate, DWORD flags) override {
        Record("Device.SetDisplayMode", {width, height, bpp, refreshRate, flags});
        // The count includes the call just recorded, so only the first SetDisplayMode in the
        // record counts as the frame's own mode and is answered by script.mode. Each later call
        // gets script.otherModes.
        bool own = fake::CallsTo("Device.SetDisplayMode").size() == 1;
        HRESULT result = own ? script.mode : script.otherModes;
        if (result == DD_OK) // a refused mode leaves the display's depth as it was
            script.asked = bpp;
        return result;
    }
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 filter, LPVOID context,
                                               LPDDENUMMODESCALLBACK2 callback) override {
        Record("Device.EnumDisplayModes", {flags, H(filter)});
        // Each listed entry is width, height and bits, offered in order until the callback
        // cancels. The filter is only recorded, and the result is DD_OK whatever was listed.
        for (const std::vector<DWORD> &m : script.listed) {
            DDSURFACEDESC2 desc = {};
            desc.dwSize = sizeof desc;
            desc.dwWidth = m[0], desc.dwHeight = m[1];
            desc.ddpfPixelFormat.dwRGBBitCount = m[2];
            if (callback(&desc, context) == DDENUMRET_CANCEL)
                break;
        }
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override {
        Record("Device.RestoreDisplayMode");
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, IDirectDrawClipper **clipper,
                                            IUnknown *outer) override {
        Record("Device.CreateClipper", {flags, H(outer)});
        if (script.clipper == DD_OK)
            *clipper = &theClipper;
        return script.clipper;
    }
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) override {
        Record("Device.WaitForVerticalBlank", {flags, H(event)});
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD hertz) override {
        Record("Device.GetMonitorFrequency");
        *hertz = script.hertz;
        // A scripted 0 is still written out, with DDERR_UNSUPPORTED as the result.
        return script.hertz ? DD_OK : DDERR_UNSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **surface,
                                            IUnknown *outer) override {
        Record("Device.CreateSurface", {desc->dwSize, H(outer)});
        // Keeps the last description received in fake::created for tests.
        fake::created = *desc;
        // Offscreen plain surfaces always succeed with the frame surface, whatever script.surface
        // says. Any other request gets the primary only when script.surface is DD_OK.
        if (desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) {
            *surface = &frameSurface;
            return DD_OK;
        }
        if (script.surface == DD_OK)
            *surface = &primarySurface;
        return script.surface;
    }
};

Device theDevice;

} // namespace

namespace fake {
IDirectDraw7 *const device = &theDevice;
IDirectDrawSurface7 *const primary = &primarySurface;
IDirectDrawSurface7 *const back = &backSurface;
IDirectDrawSurface7 *const frame = &frameSurface;
} // namespace fake

HRESULT WINAPI DirectDrawCreateEx(GUID *driver, LPVOID *object, REFIID iid, IUnknown *outer) {
    // The record holds 1 when the IDirectDraw7 interface was asked for, else 0.
    bool sevenAsked = memcmp(&iid, &IID_IDirectDraw7, sizeof iid) == 0;
    Record("DirectDrawCreateEx", {H(driver), sevenAsked, H(outer)});
    // The device is handed out only on success; a scripted failure leaves *object untouched.
    if (script.create == DD_OK)
        *object = &theDevice;
    return script.create;
}
