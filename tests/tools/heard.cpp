// Watches one pixel of the X screen and listens to a PulseAudio source at once, on one clock, for
// measuring how the picture and the sound meet.
//   heard SECONDS SOURCE X Y
// prints, as they happen, "shown T COLOUR" for each new colour of pixel X, Y (0xRRGGBB) and
// "heard T" for each sound that rises past half of full scale after 100 ms or more below it, T in
// seconds on the monotonic clock. The sound's time is that of its first loud sample as the source
// took it: the time it is read, less what the server says is still between the source and us.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <mutex>
#include <thread>

static std::mutex Out;
static std::atomic<bool> Done{false};

static double Now(void) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void Watch(int x, int y) {
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "heard: cannot open the display\n");
        exit(1);
    }
    Window root = DefaultRootWindow(display);
    unsigned long last = ~0ul;
    while (!Done) {
        XImage *image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        double t = Now();
        unsigned long colour = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
        if (image)
            XDestroyImage(image);
        if (colour != last) {
            std::lock_guard<std::mutex> hold(Out);
            printf("shown %.6f 0x%06lx\n", t, colour);
            last = colour;
        }
        struct timespec pause = {0, 250000}; // a look every quarter millisecond or so
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
}

static void Listen(const char *source) {
    const int rate = 48000, chunk = 96; // 2 ms a read
    pa_sample_spec format = {PA_SAMPLE_S16LE, rate, 1};
    pa_buffer_attr attr = {(uint32_t)-1, (uint32_t)-1, (uint32_t)-1, (uint32_t)-1,
                           chunk * 2};
    int error = 0;
    pa_simple *s = pa_simple_new(NULL, "heard", PA_STREAM_RECORD, source, "listening", &format,
                                 NULL, &attr, &error);
    if (!s) {
        fprintf(stderr, "heard: cannot record %s: %s\n", source, pa_strerror(error));
        exit(1);
    }
    int16_t samples[chunk];
    int quiet = rate; // samples below the level since the last loud one
    while (!Done) {
        if (pa_simple_read(s, samples, sizeof samples, &error) < 0) {
            fprintf(stderr, "heard: recording failed: %s\n", pa_strerror(error));
            exit(1);
        }
        double end = Now() - pa_simple_get_latency(s, &error) / 1e6;
        for (int i = 0; i < chunk; i++) {
            if (abs(samples[i]) < 16384) {
                quiet++;
                continue;
            }
            if (quiet >= rate / 10) {
                std::lock_guard<std::mutex> hold(Out);
                printf("heard %.6f\n", end - (double)(chunk - i) / rate);
            }
            quiet = 0;
        }
    }
    pa_simple_free(s);
}

int main(int argc, char **argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: heard SECONDS SOURCE X Y\n");
        return 2;
    }
    std::thread listen(Listen, argv[2]);
    std::thread watch(Watch, atoi(argv[3]), atoi(argv[4]));
    struct timespec wait = {atoi(argv[1]), 0};
    nanosleep(&wait, NULL);
    Done = true;
    watch.join();
    listen.join();
    fflush(stdout);
    return 0;
}
