// Loopback TCP over POSIX sockets.
#include "os/net.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static void NET_NoWait(int s) {
    fcntl(s, F_SETFL, fcntl(s, F_GETFL) | O_NONBLOCK);
    // Nagle's delay is turned off.
    int one = 1; // each key goes out as it is edited, not held for a fuller packet
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

int32_t NET_Listen(int32_t port, const char **why) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_port = htons((uint16_t)port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    if (s >= 0)
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Any failing step reports errno's text and closes the socket; up to 4 connections may wait in
    // the queue.
    if (s < 0 || bind(s, (sockaddr *)&at, sizeof at) != 0 || listen(s, 4) != 0) {
        if (why)
            *why = strerror(errno);
        if (s >= 0)
            close(s);
        return NET_NONE;
    }
    // A non-blocking listener makes accept return at once when nobody waits.
    NET_NoWait(s);
    return s;
}

int32_t NET_Accept(int32_t listening) {
    if (listening < 0)
        return NET_NONE;
    // With nobody waiting, accept fails at once (EAGAIN), and any failure gives NET_NONE.
    int s = accept(listening, NULL, NULL);
    if (s < 0)
        return NET_NONE;
    // The accepted socket is set up itself rather than relying on flags from the listener.
    NET_NoWait(s);
    return s;
}

int32_t NET_Receive(int32_t socket, void *bytes, int32_t size) {
    ssize_t got = recv(socket, bytes, (size_t)size, 0);
    if (got > 0)
        return (int32_t)got;
    // recv returning 0 means the peer closed, so that gives -1; only would-block or an interrupt
    // gives 0.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
}

int32_t NET_Send(int32_t socket, const void *bytes, int32_t size) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE that
    // would end the process.
    ssize_t sent = send(socket, bytes, (size_t)size, MSG_NOSIGNAL);
    if (sent >= 0)
        return (int32_t)sent;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

void NET_Close(int32_t socket) {
    if (socket >= 0)
        close(socket);
}

int32_t NET_Resolve(const char *host, uint32_t *address, const char **why) {
    addrinfo hints = {}, *found = NULL;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    int error = getaddrinfo(host, NULL, &hints, &found);
    if (error || !found) {
        *why = gai_strerror(error);
        return 0;
    }
    *address = ((sockaddr_in *)found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return 1;
}

int32_t NET_Connect(uint32_t address, int32_t port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return NET_NONE;
    NET_NoWait(s);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_port = htons((uint16_t)port);
    at.sin_addr.s_addr = address;
    // A non-blocking connect normally answers EINPROGRESS; the socket is returned, and
    // NET_Connected follows it up.
    if (connect(s, (sockaddr *)&at, sizeof at) == 0 || errno == EINPROGRESS)
        return s;
    close(s);
    return NET_NONE;
}

int32_t NET_Connected(int32_t socket) {
    pollfd p = {socket, POLLOUT, 0};
    // A zero timeout never waits. Writable means the attempt has ended either way, and SO_ERROR
    // then tells made from refused.
    if (poll(&p, 1, 0) <= 0)
        return 0;
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && !error ? 1 : -1;
}
