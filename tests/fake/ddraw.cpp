// The fake DirectDraw device and surfaces; only the back buffer has pixels.
#include "tests/fake/internal.h"

#include <string.h>
#include <string>

using fake::H;
using fake::Record;
using fake::script;

namespace {

struct Surface : IDirectDrawSurface7 {
    std::string name;
    explicit Surface(const char *n) : name(n) {}

    void Log(const char *method, std::vector<uint64_t> args = {}) {
        Record((name + "." + method).c_str(), std::move(args));
    }
    DWORD STDMETHODCALLTYPE Release() override {
        Log("Release");
        return 0;
    }
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                 IDirectDrawSurface7 **surface) override;
    HRESULT STDMETHODCALLTYPE Lock(LPRECT area, LPDDSURFACEDESC2 desc, DWORD flags,
                                   HANDLE event) override {
        Log("Lock", {H(area), desc->dwSize, flags, H(event)});
        HRESULT result = fake::Next(script.locks);
        if (result != DD_OK)
            return result;
        size_t size = (size_t)script.pitch * script.rows;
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
        if (script.onFlip)
            script.onFlip();
        return fake::Next(script.flips);
    }
    HRESULT STDMETHODCALLTYPE Restore() override {
        Log("Restore");
        return DD_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) override {
        Log("GetSurfaceDesc", {desc->dwSize});
        desc->dwFlags = DDSD_PIXELFORMAT;
        desc->ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc->ddpfPixelFormat.dwRGBBitCount = script.bitCount ? script.bitCount : script.asked;
        return script.describe;
    }
};

Surface primarySurface("Primary");
Surface backSurface("Back");

HRESULT Surface::GetAttachedSurface(LPDDSCAPS2 caps, IDirectDrawSurface7 **surface) {
    Log("GetAttachedSurface", {caps->dwCaps});
    fake::attachedCaps = *caps;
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
        script.asked = bpp;
        return script.mode;
    }
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc, IDirectDrawSurface7 **surface,
                                            IUnknown *outer) override {
        Record("Device.CreateSurface", {desc->dwSize, H(outer)});
        fake::created = *desc;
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
} // namespace fake

HRESULT WINAPI DirectDrawCreateEx(GUID *driver, LPVOID *object, REFIID iid, IUnknown *outer) {
    bool sevenAsked = memcmp(&iid, &IID_IDirectDraw7, sizeof iid) == 0;
    Record("DirectDrawCreateEx", {H(driver), sevenAsked, H(outer)});
    if (script.create == DD_OK)
        *object = &theDevice;
    return script.create;
}
