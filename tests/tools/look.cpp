// Looks at screenshots (binary PPM) for the end-to-end tests.
//   look lit FILE [X Y W H]        prints how many pixels of the area are lit
//   look diagonal FILE X Y SCALE   checks that exactly the sample's diagonal is lit, drawn from a
//                                  320 x 240 frame scaled by SCALE with its corner at X, Y;
//                                  with SLACK, edges may be off by that many pixels (a blit
//                                  that stretches rounds its own way), but the middle of every
//                                  scaled pixel must be lit
//   look diff A B                  prints how many pixels differ between two screenshots
//   look where FILE                says what is lit where, for a failing test's message
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char *At(int x, int y) const { return &rgb[((size_t)y * width + x) * 3]; }
    bool Lit(int x, int y) const {
        const unsigned char *p = At(x, y);
        return p[0] > 64 || p[1] > 64 || p[2] > 64;
    }
};

// The next number of a PPM header, past white space and comments.
static bool HeaderNumber(FILE *f, int *value) {
    int c = fgetc(f);
    while (c == '#' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = fgetc(f);
        c = fgetc(f);
    }
    if (c < '0' || c > '9')
        return false;
    ungetc(c, f);
    return fscanf(f, "%d", value) == 1;
}

static bool Load(const char *path, Image *image) {
    FILE *f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "look: cannot open %s\n", path);
        return false;
    }
    int maxval = 0;
    bool ok = fgetc(f) == 'P' && fgetc(f) == '6' && HeaderNumber(f, &image->width) &&
              HeaderNumber(f, &image->height) && HeaderNumber(f, &maxval) && maxval == 255 &&
              image->width > 0 && image->height > 0 && image->width < 65536 &&
              image->height < 65536 && fgetc(f) != EOF;
    if (ok) {
        image->rgb.resize((size_t)image->width * image->height * 3);
        ok = fread(image->rgb.data(), 1, image->rgb.size(), f) == image->rgb.size();
    }
    fclose(f);
    if (!ok)
        fprintf(stderr, "look: %s is not an 8-bit binary PPM\n", path);
    return ok;
}

static int Lit(const Image &image, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0 < 0 ? 0 : y0; y < y0 + h && y < image.height; y++)
        for (int x = x0 < 0 ? 0 : x0; x < x0 + w && x < image.width; x++)
            count += image.Lit(x, y);
    printf("%d\n", count);
    return 0;
}

static int Blunt(const Image &image, int x0, int y0, int scale, int slack) {
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            int fx = x - x0, fy = y - y0;
            bool near = fx >= -slack && fy >= -slack && fx < 320 * scale + slack &&
                        fy < 240 * scale + slack && abs(fx - fy) <= scale - 1 + slack;
            bool middle = fx >= 0 && fx == fy && fx % scale == scale / 2 && fy < 240 * scale;
            if ((image.Lit(x, y) && !near) || (middle && !image.Lit(x, y))) {
                printf("pixel %d,%d is %s\n", x, y, middle ? "black" : "lit");
                return 1;
            }
        }
    }
    printf("the diagonal, within %d pixels, and nothing else\n", slack);
    return 0;
}

// The sample draws frame pixel (i, i) for every row i of a 320 x 240 frame.
static int Diagonal(const Image &image, int x0, int y0, int scale) {
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            int fx = x - x0, fy = y - y0;
            bool inFrame = fx >= 0 && fy >= 0 && fx < 320 * scale && fy < 240 * scale;
            bool expected = inFrame && fx / scale == fy / scale;
            if (image.Lit(x, y) != expected) {
                const unsigned char *p = image.At(x, y);
                printf("pixel %d,%d is %02x%02x%02x; expected %s\n", x, y, p[0], p[1], p[2],
                       expected ? "lit" : "black");
                return 1;
            }
        }
    }
    printf("the diagonal, and nothing else\n");
    return 0;
}

static int Diff(const Image &a, const Image &b) {
    if (a.width != b.width || a.height != b.height) {
        printf("%d\n", a.width * a.height);
        return 0;
    }
    int count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        count += memcmp(&a.rgb[i], &b.rgb[i], 3) != 0;
    printf("%d\n", count);
    return 0;
}

static int Where(const Image &image) {
    int count = 0, x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (image.Lit(x, y)) {
                count++;
                x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1;
                y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
            }
    printf("a %d x %d screen, %d pixels lit", image.width, image.height, count);
    if (count)
        printf(", from %d,%d to %d,%d", x0, y0, x1, y1);
    printf("\n");
    return 0;
}

int main(int argc, char **argv) {
    Image a, b;
    if (argc >= 3 && !strcmp(argv[1], "lit") && Load(argv[2], &a)) {
        if (argc == 7)
            return Lit(a, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
        return Lit(a, 0, 0, a.width, a.height);
    }
    if (argc == 6 && !strcmp(argv[1], "diagonal") && Load(argv[2], &a) && atoi(argv[5]) > 0)
        return Diagonal(a, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    if (argc == 7 && !strcmp(argv[1], "diagonal") && Load(argv[2], &a) && atoi(argv[5]) > 0)
        return Blunt(a, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    if (argc == 4 && !strcmp(argv[1], "diff") && Load(argv[2], &a) && Load(argv[3], &b))
        return Diff(a, b);
    if (argc == 3 && !strcmp(argv[1], "where") && Load(argv[2], &a))
        return Where(a);
    fprintf(stderr, "usage: look lit FILE [X Y W H] | diagonal FILE X Y SCALE [SLACK] | "
                    "diff A B | where FILE\n");
    return 2;
}
