// The thread's message queue and the calls that read and post to it, over the provider's pump:
// the backend turns its events into messages; waiting is its own too.
#include "platform/common/provider.h"
#include "platform/common/queue.h"

void PROV_Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QUEUE_Post(hwnd, message, wParam, lParam, GetTickCount());
}

bool PROV_WavesAlone(void) { return PROV_PumpWaves(), false; }
bool PROV_NeverWait(void) { return false; }
bool PROV_Always(void) { return true; }

BOOL WINAPI PeekMessageW(MSG *msg, HWND, UINT, UINT, UINT remove) {
    PROV_Backend.pump();
    return QUEUE_Peek(msg, remove);
}

BOOL WINAPI GetMessageW(MSG *msg, HWND, UINT, UINT) {
    PROV_Backend.pump();
    while (QUEUE_Messages().empty()) {
        if (!PROV_Backend.wait())
            return -1; // nothing could ever arrive
        PROV_Backend.pump();
    }
    return QUEUE_Take(msg);
}

// Enter, Backspace and Tab type characters of their own, as Windows' translation gives them,
// where the backend's text input leaves them out.
BOOL WINAPI TranslateMessage(const MSG *msg) {
    if (!PROV_Backend.typesControlKeys || !msg || msg->message != WM_KEYDOWN)
        return 0;
    if (msg->wParam != VK_RETURN && msg->wParam != VK_BACK && msg->wParam != VK_TAB)
        return 0;
    PROV_Post(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam);
    return 1;
}

// Leaving is always reported (every backend tells it): asking for it only says yes.
BOOL WINAPI TrackMouseEvent(TRACKMOUSEEVENT *track) {
    return track && track->cbSize == sizeof *track && PROV_Window(track->hwndTrack) != NULL;
}

LRESULT WINAPI DispatchMessageA(const MSG *msg) {
    return msg->hwnd ? PROV_Send(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

// Returns once a message is queued, or once one was sent to a procedure while waiting, so that
// the caller looks at its state again.
BOOL WINAPI WaitMessage(void) {
    while (!PROV_Backend.pump() && QUEUE_Messages().empty())
        if (!PROV_Backend.wait())
            return 0;
    return 1;
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PROV_Window(hwnd))
        return 0;
    PROV_Post(hwnd, message, wParam, lParam);
    return 1;
}

void WINAPI PostQuitMessage(int exitCode) { PROV_Post(NULL, WM_QUIT, (WPARAM)exitCode, 0); }
