// TCP on the loopback for the sync editor, the same calls on every native platform: POSIX
// sockets on Linux (os/posix/net.cpp), Winsock on Windows (os/win32/net.cpp). Every
// socket is non-blocking: no call here waits.
#pragma once

#include <stdint.h>

#define NET_NONE (-1) // no socket

// A socket listening on 127.0.0.1 at port. Returns it, or NET_NONE with the cause in *why (a
// port in use, say); why may be null.
int32_t NET_Listen(int32_t port, const char **why);

// A connection waiting on the listening socket, taken; NET_NONE when none waits.
int32_t NET_Accept(int32_t listening);

// Up to size bytes that have come. Returns how many (0 when none wait yet), or -1 once the peer
// has closed the connection or it failed.
int32_t NET_Receive(int32_t socket, void *bytes, int32_t size);

// As many of the bytes as the connection takes now. Returns how many (0 when it is full), or -1
// when it failed.
int32_t NET_Send(int32_t socket, const void *bytes, int32_t size);

// Ends the socket; NET_NONE is ignored.
void NET_Close(int32_t socket);

// The IPv4 address of host (a name or an address), in network order, into *address: 1, or 0
// with the resolver's cause in *why.
int32_t NET_Resolve(const char *host, uint32_t *address, const char **why);

// A connection to address (network order) at port begun, not waited for. Returns the socket, or
// NET_NONE when none can be made.
int32_t NET_Connect(uint32_t address, int32_t port);

// Whether a connection begun is made: 1 made, 0 not yet, -1 refused or failed.
int32_t NET_Connected(int32_t socket);
