// The thread's message queue as the providers keep it (SDL, the browser): what they share of
// posting and reading messages; each fills it from its own events.
#pragma once

#include "platform/win32/win32.h"

#include <deque>

// The one queue of the program's one thread.
inline std::deque<MSG> &QUEUE_Messages(void) {
    static std::deque<MSG> queue;
    return queue;
}

inline void QUEUE_Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
    MSG msg = {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = time;
    QUEUE_Messages().push_back(msg);
}

// Copies the first message, taking it off the queue unless remove is PM_NOREMOVE. 0 when empty.
inline BOOL QUEUE_Peek(MSG *msg, UINT remove) {
    if (QUEUE_Messages().empty())
        return 0;
    *msg = QUEUE_Messages().front();
    if (remove != PM_NOREMOVE)
        QUEUE_Messages().pop_front();
    return 1;
}

// Takes the first message, which must be there; 0 for the quit message, as GetMessage answers.
inline BOOL QUEUE_Take(MSG *msg) {
    QUEUE_Peek(msg, 1);
    return msg->message != WM_QUIT;
}
