// The recorder's options, read and checked before anything starts: each refusal says what the
// option wants.
#include "render/record.h"

#include "render/render.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

// Reads the recorder's options left to right into o and returns the first refusal as a message, or
// an empty string once every option has been taken. The two flags take no value; --size and a
// ratio for --fps are parsed whole, and the other four options share one number reading followed
// by a range check for each. A repeated option overwrites the earlier value. Whether --scale and
// --size were both given is checked only after the loop.
std::string REC_ReadOptions(int argc, char **argv, REC_Options *o) {
    for (int i = 0; i < argc; i++) {
        std::string option = argv[i];
        double value = 0;
        if (option == "--fps-readout") {
            o->readout = true;
            continue;
        }
        if (option == "--no-audio") {
            o->audio = false;
            continue;
        }
        if (option == "--fps" && i + 1 < argc && strchr(argv[i + 1], '/')) {
            // A ratio, as 30000/1001: whole numbers both, the rate from 1 to 1000.
            long num = 0, den = 0;
            char tail = 0;
            // Two conversions and no third means nothing trails the denominator; keeping den at
            // most 1000000 keeps 1000 * den within a 32-bit long. 30000/1001 passes, since 30000
            // lies between 1001 and 1001000; 1/2 is refused, a rate below 1.
            if (sscanf(argv[i + 1], "%ld/%ld%c", &num, &den, &tail) != 2 || num < 1 || den < 1 ||
                num > 1000000 || den > 1000000 || num > 1000 * den || num < den)
                return "--fps wants a whole number or a ratio of two (30000/1001), from 1 to 1000";
            o->fps = (int32_t)num, o->fpsDen = (int32_t)den;
            i++;
            continue;
        }
        if (option == "--size") {
            int w = 0, h = 0;
            char tail = 0;
            if (i + 1 == argc || sscanf(argv[i + 1], "%dx%d%c", &w, &h, &tail) != 2 || w < 2 ||
                h < 2 || w > 8192 || h > 8192)
                return "--size wants WIDTHxHEIGHT, each from 2 to 8192 (1920x1080)";
            o->width = w, o->height = h;
            i++;
            continue;
        }
        if (option != "--seconds" && option != "--fps" && option != "--scale" &&
            option != "--quality")
            return "unknown option " + option + " (options: " REC_OPTIONS ")";
        // A value such as -5 is taken as a number and negated, so --seconds -5 gets the range
        // message below rather than being told it wants a number.
        bool negative = i + 1 < argc && argv[i + 1][0] == '-' && RND_Number(argv[i + 1] + 1, &value);
        if (negative)
            value = -value; // a number, out of the option's range below
        else if (i + 1 == argc || !RND_Number(argv[i + 1], &value))
            return option + " wants a number";
        i++;
        if (option == "--seconds") {
            // Written as !(value > 0) so that a value that compares false with everything is
            // refused too.
            if (!(value > 0) || value > RND_MAX_SECONDS)
                return "--seconds must be more than 0 (and at most a day)";
            o->seconds = value;
        } else if (option == "--fps") {
            if (value != floor(value) || value < 1 || value > 1000)
                return "--fps must be a whole number from 1 to 1000";
            o->fps = (int32_t)value, o->fpsDen = 1;
        } else if (option == "--quality") {
            if (value != floor(value) || value < 1 || value > 51)
                return "--quality must be a whole number from 1 (best, largest) to 51";
            o->quality = (int32_t)value;
        } else {
            if (value != floor(value) || value < 1 || value > 16)
                return "--scale must be a whole number from 1 to 16";
            o->scale = (int32_t)value;
        }
    }
    // Both fields set means both options were given, in either order.
    if (o->scale && o->width)
        return "--scale and --size cannot both be given: --size fits the frame in its picture";
    return "";
}
