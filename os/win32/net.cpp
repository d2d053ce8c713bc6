// Loopback TCP over Winsock.
#include "os/net.h"

#include <winsock2.h>
#include <ws2tcpip.h>

// Winsock is started on first use only. A failure is kept as -1, so later calls fail at once
// without trying WSAStartup again.
static bool NET_Started(void) {
    static int started; // 1 up, -1 failed
    if (!started) {
        WSADATA data;
        started = WSAStartup(MAKEWORD(2, 2), &data) == 0 ? 1 : -1;
    }
    return started == 1;
}

// Every socket here is non-blocking, so accept, recv, send and connect return at once instead of
// stalling the caller. Failures of either setting are ignored.
static void NET_NoWait(SOCKET s) {
    u_long on = 1;
    ioctlsocket(s, FIONBIO, &on);
    BOOL one = TRUE; // each key goes out as it is edited, not held for a fuller packet
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, (const char *)&one, sizeof one);
}

// The cause of the last failure, in words of its own (Winsock has no strerror).
static const char *NET_Cause(void) {
    switch (WSAGetLastError()) {
    case WSAEADDRINUSE: return "Address already in use";
    case WSAEACCES: return "Permission denied";
    case WSAEADDRNOTAVAIL: return "Cannot assign requested address";
    default: return "Winsock failed";
    }
}

// The socket is bound to the loopback address only, so only programs on this machine can connect,
// with a backlog of 4. The SOCKET comes back cast to int32_t. The why pointer may be null.
int32_t NET_Listen(int32_t port, const char **why) {
    if (!NET_Started()) {
        if (why)
            *why = "Winsock cannot be started";
        return NET_NONE;
    }
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_port = htons((u_short)port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    BOOL one = TRUE; // one program on the port at a time, as on Linux
    if (s != INVALID_SOCKET)
        setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, (const char *)&one, sizeof one);
    // Any failed step gives NET_NONE, with the cause read from the last Winsock error. A socket
    // already made is closed, so nothing leaks.
    if (s == INVALID_SOCKET || bind(s, (sockaddr *)&at, sizeof at) != 0 || listen(s, 4) != 0) {
        if (why)
            *why = NET_Cause();
        if (s != INVALID_SOCKET)
            closesocket(s);
        return NET_NONE;
    }
    NET_NoWait(s);
    return (int32_t)s;
}

int32_t NET_Accept(int32_t listening) {
    if (listening < 0)
        return NET_NONE;
    SOCKET s = accept((SOCKET)listening, NULL, NULL);
    if (s == INVALID_SOCKET)
        return NET_NONE;
    NET_NoWait(s);
    return (int32_t)s;
}

// The result is the bytes read, 0 when nothing is waiting (WSAEWOULDBLOCK), or -1 otherwise. A
// peer that closed makes recv return 0, which is neither above nor below zero, so it comes back as
// -1.
int32_t NET_Receive(int32_t socket, void *bytes, int32_t size) {
    int got = recv((SOCKET)socket, (char *)bytes, size, 0);
    if (got > 0)
        return got;
    return got < 0 && WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

// The count sent may be less than size. 0 means the send buffer is full and the rest must be tried
// later.
int32_t NET_Send(int32_t socket, const void *bytes, int32_t size) {
    int sent = send((SOCKET)socket, (const char *)bytes, size, 0);
    if (sent >= 0)
        return sent;
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

void NET_Close(int32_t socket) {
    if (socket >= 0)
        closesocket((SOCKET)socket);
}

// IPv4 only, the first address found, in network byte order, ready for NET_Connect's sin_addr.
// Unlike NET_Listen, why is written without a null check.
int32_t NET_Resolve(const char *host, uint32_t *address, const char **why) {
    addrinfo hints = {}, *found = NULL;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    if (!NET_Started() || getaddrinfo(host, NULL, &hints, &found) != 0 || !found) {
        *why = "the name is not known";
        return 0;
    }
    *address = ((sockaddr_in *)found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return 1;
}

int32_t NET_Connect(uint32_t address, int32_t port) {
    SOCKET s = NET_Started() ? socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) : INVALID_SOCKET;
    if (s == INVALID_SOCKET)
        return NET_NONE;
    NET_NoWait(s);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_port = htons((u_short)port);
    at.sin_addr.s_addr = address;
    // A non-blocking connect normally fails with WSAEWOULDBLOCK while it is under way. That socket
    // is still returned, and NET_Connected tells when it is done.
    if (connect(s, (sockaddr *)&at, sizeof at) == 0 || WSAGetLastError() == WSAEWOULDBLOCK)
        return (int32_t)s;
    closesocket(s);
    return NET_NONE;
}

// A poll with a zero timeout. 0 means still connecting, 1 means writable (connected), and -1 means
// in the failed set (e.g. refused). Winsock ignores select's first argument.
int32_t NET_Connected(int32_t socket) {
    fd_set written, failed;
    FD_ZERO(&written);
    FD_ZERO(&failed);
    FD_SET((SOCKET)socket, &written);
    FD_SET((SOCKET)socket, &failed);
    timeval now = {0, 0};
    if (select(0, NULL, &written, &failed, &now) <= 0)
        return 0;
    return FD_ISSET((SOCKET)socket, &failed) ? -1 : 1;
}
