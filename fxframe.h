// fxframe: everything an effect sees of the framework, the one header an effect includes. An
// effect defines the three settings and the three hooks below; the framework opens the screen,
// calls the hooks, shows each frame and ends the program. The rest are the services an effect
// may call, each with its contract. Nothing of the platform is here: the same effect builds for
// Windows, Linux and the web page.
#pragma once

#include <stddef.h>
#include <stdint.h>

// C linkage, so that an effect written in C (effect/fire.c) and one in C++ call the same names.
#ifdef __cplusplus
extern "C" {
#endif

// ---- The effect: its mode settings and its three hooks ------------------------------------

// Mode settings, fixed when the effect is built. A depth of 8 draws palette indices shown through
// the palette on a 32-bit display; 16, 24 and 32 draw pixels in the display's own format
// (16: RGB565; 24: blue, green, red bytes; 32: 0x00RRGGBB).
extern int32_t VIS_Width;
extern int32_t VIS_Height;
extern int32_t VIS_Depth;

// The largest width and height start-up accepts. 4096 covers every real display mode, and at
// 4096 x 4096 the buffers and surfaces (about 210 MB at 32 bits) still fit in the address space
// of a 32-bit Windows program. Settings outside 1..VIS_MAX_SIDE, or a depth other than 8, 16,
// 24 or 32, end start-up with a box that names them, before anything is allocated.
#define VIS_MAX_SIDE 4096

// Called once after the display is up, with the frame buffer; returns 0 to abort start-up (the
// box shows the reason given by FAIL_Say, or by the service that failed).
// An exception that escapes a hook ends the program with a box that names the hook and exit 1.
int32_t VIS_Init(uint8_t *buffer);

// Called once per frame while the program is active; must leave the whole next frame in buffer,
// rows one after another without gaps. seconds counts from the start of the frame loop, or is
// the music's heard position while music plays.
void VIS_Frame(uint8_t *buffer, float seconds);

// Called once after the frame loop ends.
void VIS_Shutdown(void);

// ---- Failing with a reason -----------------------------------------------------------------

// Keeps the reason a hook is failing ("no picture effect/texture.png"); said before VIS_Init
// returns 0, the box shows it under the step's name. The services below that return 0 say theirs
// here too; a later call replaces it. Null or "" forgets it.
void FAIL_Say(const char *reason);

// The reason kept last, by the effect or by a service that failed ("" when none): what went
// wrong in a call made while frames run, too.
const char *FAIL_Reason(void);

// ---- The palette (8-bit effects) -----------------------------------------------------------

// With a table of 256 0xAARRGGBB entries, copies it as it is; with null, sets the greyscale ramp.
void PAL_SetPalette(const uint32_t *table);

// Sets one opaque entry. An index outside 0..255 is ignored; components are clamped to 0..255.
void PAL_SetColor(int32_t index, int32_t r, int32_t g, int32_t b);

// Reads the palette file built into the program under name into table (256 entries, ready for
// PAL_SetPalette): 768 bytes of red, green and blue, or JASC text ("JASC-PAL", "0100", the count,
// one "R G B" line an entry; entries past the count are black). A raw table whose components all
// lie within 0..63 is taken as a VGA palette of 6 bits a component; use PAL_LoadBits to say which.
// Returns 1, or 0 with the reason said (FAIL_Reason), table untouched.
int32_t PAL_Load(const char *name, uint32_t *table);

// As PAL_Load, with the raw table's bits a component said: 6 (VGA, 0..63) or 8; 0 guesses.
int32_t PAL_LoadBits(const char *name, uint32_t *table, int32_t bits);

// 256 entries of red, green and blue bytes at bits a component (6 for a VGA palette, else 8)
// into a table for PAL_SetPalette.
void PAL_FromRgb(const uint8_t *rgb, int32_t bits, uint32_t *table);

// ---- The picture on the screen -------------------------------------------------------------

// The shape the frame is shown at wherever it is scaled, across by down: 4, 3 for a 320 x 200
// frame shown as a PC's monitor showed that mode. Called in VIS_Init; 0, 0 (the default) keeps
// pixels square.
void DDRAW_SetAspect(int32_t across, int32_t down);

// Shows (1) or hides (0) the frames-per-second readout, as Space does.
void DDRAW_SetFpsVisible(int32_t flag);

// ---- The keyboard --------------------------------------------------------------------------

// Keys, the same on every platform (their values are Windows' virtual-key codes). Codes outside
// 0..255 are never down.
#define KEY_BACKSPACE 0x08
#define KEY_TAB 0x09
#define KEY_ENTER 0x0D
#define KEY_SHIFT 0x10
#define KEY_CONTROL 0x11
#define KEY_ALT 0x12
#define KEY_PAUSE 0x13
#define KEY_ESCAPE 0x1B // also ends the program
#define KEY_SPACE 0x20  // shows or hides the readout, and is seen by the effect too
#define KEY_PAGEUP 0x21
#define KEY_PAGEDOWN 0x22
#define KEY_END 0x23
#define KEY_HOME 0x24
#define KEY_LEFT 0x25
#define KEY_UP 0x26
#define KEY_RIGHT 0x27
#define KEY_DOWN 0x28
#define KEY_INSERT 0x2D
#define KEY_DELETE 0x2E
#define KEY_0 0x30 // KEY_0 + n for the digit n
#define KEY_1 0x31
#define KEY_2 0x32
#define KEY_3 0x33
#define KEY_4 0x34
#define KEY_5 0x35
#define KEY_6 0x36
#define KEY_7 0x37
#define KEY_8 0x38
#define KEY_9 0x39
#define KEY_A 0x41 // KEY_A + n for the nth letter after A
#define KEY_B 0x42
#define KEY_C 0x43
#define KEY_D 0x44
#define KEY_E 0x45
#define KEY_F 0x46
#define KEY_G 0x47
#define KEY_H 0x48
#define KEY_I 0x49
#define KEY_J 0x4A
#define KEY_K 0x4B
#define KEY_L 0x4C
#define KEY_M 0x4D
#define KEY_N 0x4E
#define KEY_O 0x4F
#define KEY_P 0x50
#define KEY_Q 0x51
#define KEY_R 0x52
#define KEY_S 0x53
#define KEY_T 0x54
#define KEY_U 0x55
#define KEY_V 0x56
#define KEY_W 0x57
#define KEY_X 0x58
#define KEY_Y 0x59
#define KEY_Z 0x5A
#define KEY_PAD0 0x60 // the number pad's digits: KEY_PAD0 + n
#define KEY_PAD1 0x61
#define KEY_PAD2 0x62
#define KEY_PAD3 0x63
#define KEY_PAD4 0x64
#define KEY_PAD5 0x65
#define KEY_PAD6 0x66
#define KEY_PAD7 0x67
#define KEY_PAD8 0x68
#define KEY_PAD9 0x69
#define KEY_PADMULTIPLY 0x6A
#define KEY_PADADD 0x6B
#define KEY_PADSUBTRACT 0x6D
#define KEY_PADDECIMAL 0x6E
#define KEY_PADDIVIDE 0x6F
#define KEY_F1 0x70 // KEY_F1 + n - 1 for Fn
#define KEY_F2 0x71
#define KEY_F3 0x72
#define KEY_F4 0x73
#define KEY_F5 0x74
#define KEY_F6 0x75
#define KEY_F7 0x76
#define KEY_F8 0x77
#define KEY_F9 0x78
#define KEY_F10 0x79
#define KEY_F11 0x7A
#define KEY_F12 0x7B

// 1 while the key is held down, else 0.
int32_t KEY_Down(int32_t key);

// 1 when the key went down (auto-repeat aside) since the effect's last frame, else 0.
int32_t KEY_Pressed(int32_t key);

// 1 when the key came up since the effect's last frame, else 0.
int32_t KEY_Released(int32_t key);

// The next character typed (a Unicode code point; Enter 13, Backspace 8, Tab 9, with the
// keyboard's repeat), 0 when none is waiting. Up to 64 wait; older ones are dropped past that.
int32_t KEY_Char(void);

// ---- The mouse -----------------------------------------------------------------------------

// Mouse buttons, as MOUSE_Get gives them.
#define MOUSE_LEFT 1
#define MOUSE_RIGHT 2
#define MOUSE_MIDDLE 4

// Where the pointer is, in frame pixels (0..VIS_Width-1, 0..VIS_Height-1 over the picture,
// outside that range beside it; -1, -1 once it has left the window or before it is first seen),
// and the buttons held or pressed since the last frame. Returns 1 while the pointer is over the
// picture, else 0. Any pointer may be null.
int32_t MOUSE_Get(int32_t *x, int32_t *y, int32_t *buttons);

// Wheel notches turned since the effect's last frame: + away from the user, - towards.
int32_t MOUSE_Wheel(void);

// ---- Files built into the program ----------------------------------------------------------

// The file built into the program under name (its name on the effect's add_effect line, relative
// to that CMakeLists.txt's folder, '/' between folders), with its size in *size when size is not
// null; null, and *size 0, when there is none of that name. The bytes stay valid for the run.
const uint8_t *DATA_Get(const char *name, int32_t *size);

// ---- Pictures (PNG, 8-bit PCX) -------------------------------------------------------------

// The size of the picture built into the program under name. Returns 1, or 0 (width and height
// then 0) with the reason said: no such data, not a picture.
int32_t PIC_Size(const char *name, int32_t *width, int32_t *height);

// Writes the picture into pixels in the frame's format (VIS_Depth), rows one after another
// without gaps; pixels must hold PIC_Size's width x height pixels. 8 bits: an indexed PNG's or a
// PCX's own indices, and its 256 colours into palette when palette is not null (entries the file
// lacks are opaque black), ready for PAL_SetPalette. 16 bits: RGB565; 24: blue, green, red bytes;
// 32: 0xAARRGGBB with the picture's alpha. A picture with a palette goes through it into 16, 24
// and 32 bits; true colour cannot be drawn by an 8-bit effect. Returns 1, or 0 with the reason
// said, pixels untouched.
int32_t PIC_Load(const char *name, uint8_t *pixels, uint32_t *palette);

// As PIC_Load, for a pixels area of width x height pixels: a picture of any other size is refused
// with both sizes named, never written past the area nor packed into it at its own width. What a
// file's header says is judged before it is decoded: more than 16384 pixels a side, or more than
// 256 MB of pixels, is refused at once.
int32_t PIC_LoadSized(const char *name, uint8_t *pixels, int32_t width, int32_t height,
                      uint32_t *palette);

// ---- Music (Ogg Vorbis; MOD, S3M, XM, IT modules) ------------------------------------------

// Starts the music built into the program under name from its start; called in VIS_Init. While
// it plays, the seconds VIS_Frame gets are the position the listener hears. With no audio device
// the program says so once on standard error and the music runs silent on the timer. Returns 1,
// or 0 with the reason said: no such data, a file that cannot be decoded. Music already playing
// is stopped first.
int32_t SND_Play(const char *name);

// Stops the music; the clock goes back to the timer, running on from where the music was. Music
// still playing when the program ends is stopped after VIS_Shutdown.
void SND_Stop(void);

// Moves the clock against what is heard, for the latency of speakers the system does not know
// of: + makes the effect's time later (its pictures come later), - earlier.
void SND_SetTrim(float seconds);

// For a tracker module: the order and the row being heard (to 256 frames, about 5 ms), not the
// decoder's, which runs ahead by what is queued. Returns 1, or 0 (and 0, 0) for other music or
// none.
int32_t SND_Position(int32_t *order, int32_t *row);

// ---- Sync tracks ---------------------------------------------------------------------------

// In VIS_Init: the music's tempo (rows = seconds x beats a minute / 60 x rows a beat; 120 and 8
// until set) and the start of the track files' names, with any folder, as on the add_effect
// line's DATA ("effect/demo/sync"; "sync" until set).
void SYNC_SetTempo(float beatsPerMinute, int32_t rowsPerBeat);
void SYNC_SetBase(const char *base);

// The track of that name, made by the first call (its keys read from the track file built into
// the program, BASE_NAME.track; none where there is no such file). Returns its number.
int32_t SYNC_Track(const char *name);

// The track's value at the time of the frame being drawn: between two keys by the first one's
// interpolation (0 step, 1 linear, 2 smooth, 3 ramp), the edge key's value before the first and
// after the last, 0 for a track without keys or a number that is no track.
float SYNC_Get(int32_t track);

// ---- The kit: frames to draw into ----------------------------------------------------------
// Optional: an effect that calls none of the kit links none of it. Every call takes the frame
// it draws into and clips to it; a null frame, a depth the call does not draw (the kit draws 8
// and 32 bits a pixel), a coordinate that is not a number or lies more than a million pixels
// away is refused (nothing drawn, 0 where a result is returned). Colours are palette indices in
// 8-bit frames and 0x00RRGGBB (0xAARRGGBB where alpha counts) in 32-bit ones.

typedef struct FX_Frame {
    uint8_t *pixels;  // the top row's first pixel
    int32_t width;
    int32_t height;
    int32_t pitch;    // bytes from one row to the next
    int32_t depth;    // bits a pixel: 8 or 32
    float *depthBuffer; // width x height, nearer is smaller, or null for none
} FX_Frame;

// The frame VIS_Frame was given, at the mode's size and depth, without a depth buffer.
static inline FX_Frame FX_FrameOf(uint8_t *buffer) {
    FX_Frame frame;
    frame.pixels = buffer;
    frame.width = VIS_Width;
    frame.height = VIS_Height;
    frame.pitch = VIS_Width * ((VIS_Depth + 7) / 8);
    frame.depth = VIS_Depth;
    frame.depthBuffer = 0;
    return frame;
}

// A frame of its own, cleared to 0, with a depth buffer when withDepth is 1 (its pixels and depth
// buffer freed by FX_FrameFree). Returns 1, or 0 with the reason said (a side outside
// 1..VIS_MAX_SIDE, a depth other than 8 or 32, no memory), the frame then all 0.
int32_t FX_FrameNew(FX_Frame *frame, int32_t width, int32_t height, int32_t depth,
                    int32_t withDepth);
void FX_FrameFree(FX_Frame *frame);

// A depth buffer for a frame that has none (VIS_Frame's): 1, or 0 with the reason said. Freed by
// FX_FrameFreeDepth, which leaves the pixels alone (FX_FrameFree is for a frame of its own: it
// frees the pixels too, which VIS_Frame's buffer is not the effect's to free).
int32_t FX_FrameAddDepth(FX_Frame *frame);
void FX_FrameFreeDepth(FX_Frame *frame);

// ---- The kit: drawing -----------------------------------------------------------------------

void DRAW_Clear(FX_Frame *frame, uint32_t color);
// Every depth to the farthest, before a depth-tested scene.
void DRAW_ClearDepth(FX_Frame *frame);
void DRAW_Pixel(FX_Frame *frame, int32_t x, int32_t y, uint32_t color);
// The pixel's colour, 0 outside the frame.
uint32_t DRAW_GetPixel(const FX_Frame *frame, int32_t x, int32_t y);
// From one pixel centre to the other, both ends drawn.
void DRAW_Line(FX_Frame *frame, float x0, float y0, float x1, float y1, uint32_t color);
// Filled (fill 1) or its outline one pixel wide (fill 0).
void DRAW_Rect(FX_Frame *frame, int32_t x, int32_t y, int32_t width, int32_t height,
               uint32_t color, int32_t fill);
void DRAW_Circle(FX_Frame *frame, float cx, float cy, float radius, uint32_t color, int32_t fill);

// A triangle's corner in the frame: x, y in pixels (a pixel's centre is at +0.5), z its depth
// (tested against and written to the depth buffer when the frame has one: nearer is smaller), w
// the 3D point's distance along the view (1 for flat drawing) for perspective-correct texture
// and colour, u, v its place on the texture (0..1 across it, repeating), and its colour.
typedef struct FX_Vertex {
    float x, y, z, w;
    float u, v;
    uint32_t color;
} FX_Vertex;

// A pixel is drawn when its centre lies inside the triangle, or on a left or top edge: two
// triangles that share an edge draw each pixel along it once. Either winding is drawn.
// Flat: the first corner's colour. Gouraud: the corners' colours blended (in 8-bit frames the
// indices, for palettes made as ramps). Textured: texels from a frame of the same depth, at 32
// bits times the corners' blended colours (white leaves the texture as it is); a texture that is
// null or of no size draws nothing.
void DRAW_FlatTriangle(FX_Frame *frame, const FX_Vertex *a, const FX_Vertex *b,
                       const FX_Vertex *c);
void DRAW_GouraudTriangle(FX_Frame *frame, const FX_Vertex *a, const FX_Vertex *b,
                          const FX_Vertex *c);
void DRAW_TexturedTriangle(FX_Frame *frame, const FX_Vertex *a, const FX_Vertex *b,
                           const FX_Vertex *c, const FX_Frame *texture);

// Small 3D helpers: vectors, and 4 x 4 matrices m[row * 4 + column] that turn column vectors
// (x, y, z, 1), made to be combined by M3D_Multiply (projection x view x model).
typedef struct FX_Vec3 {
    float x, y, z;
} FX_Vec3;
typedef struct FX_Mat4 {
    float m[16];
} FX_Mat4;

FX_Vec3 M3D_Vec3(float x, float y, float z);
FX_Vec3 M3D_Add(FX_Vec3 a, FX_Vec3 b);
FX_Vec3 M3D_Sub(FX_Vec3 a, FX_Vec3 b);
FX_Vec3 M3D_Scale(FX_Vec3 a, float s);
float M3D_Dot(FX_Vec3 a, FX_Vec3 b);
FX_Vec3 M3D_Cross(FX_Vec3 a, FX_Vec3 b);
FX_Vec3 M3D_Normalize(FX_Vec3 a); // 0, 0, 0 stays so
FX_Mat4 M3D_Identity(void);
FX_Mat4 M3D_Multiply(FX_Mat4 a, FX_Mat4 b); // a after b
FX_Mat4 M3D_Translate(float x, float y, float z);
FX_Mat4 M3D_Rotate(FX_Vec3 axis, float radians); // counter-clockwise looking down the axis
// Sees down -z from the origin: y up, the near and far planes at those distances, fovY the
// vertical angle of view, aspect the frame's width over its height.
FX_Mat4 M3D_Perspective(float fovY, float aspect, float zNear, float zFar);
FX_Mat4 M3D_LookAt(FX_Vec3 eye, FX_Vec3 at, FX_Vec3 up);
// The point (w 1) turned by the matrix: x, y, z and w out (a null matrix is the identity; a null
// out, nothing).
void M3D_Apply(const FX_Mat4 *m, FX_Vec3 p, float out[4]);
// The direction (w 0) turned by the matrix's upper 3 x 3 (a null matrix is the identity).
FX_Vec3 M3D_Turn(const FX_Mat4 *m, FX_Vec3 d);

// A mesh's corner: its place, its place on the texture and its colour (lit by the caller).
typedef struct FX_MeshVertex {
    float x, y, z;
    float u, v;
    uint32_t color;
} FX_MeshVertex;

// Triangles of corners, three indices each, through the matrix (projection x view x model, as
// M3D_Perspective makes) onto the frame: faces turned away (their corners clockwise on the
// screen) are not drawn, parts nearer than the near plane are cut off, the rest drawn textured
// (or Gouraud when texture is null), depth-tested where the frame has a depth buffer. Indices
// outside the corners are refused. Returns the triangles drawn.
int32_t DRAW_Mesh(FX_Frame *frame, const FX_MeshVertex *vertices, int32_t vertexCount,
                  const int32_t *indices, int32_t indexCount, const FX_Mat4 *transform,
                  const FX_Frame *texture);

// How a blit puts the source's pixels over the frame's.
#define DRAW_COPY 0  // as they are
#define DRAW_KEY 1   // all but those of the key colour
#define DRAW_ADD 2   // added, each channel (or index) saturating
#define DRAW_ALPHA 3 // blended by the source's alpha (0xAARRGGBB); in 8-bit frames as DRAW_COPY

// The source frame (of the same depth) with its top-left corner at x, y.
void DRAW_Blit(FX_Frame *frame, int32_t x, int32_t y, const FX_Frame *source, int32_t mode,
               uint32_t key);
// The source turned by angle (radians, counter-clockwise) and scaled by scale about its centre,
// which lands on cx, cy; modes as DRAW_Blit's.
void DRAW_RotoZoom(FX_Frame *frame, float cx, float cy, const FX_Frame *source, float angle,
                   float scale, int32_t mode, uint32_t key);
// Each pixel the mean of the (2 radius + 1)^2 square around it (at the frame's edges, of the part
// inside); in 8-bit frames the indices.
void DRAW_BoxBlur(FX_Frame *frame, int32_t radius);
// The last frame (a frame of its own, the same size and depth) scaled by zoom and turned by
// angle about the centre, each channel (or index) times fade (0..1), written over the frame.
void DRAW_Feedback(FX_Frame *frame, const FX_Frame *last, float zoom, float angle, float fade);

// 8-bit effects' palettes: entries first..last blended evenly from one colour to the other, and a
// table blended between two (t 0 gives a, 1 gives b).
void DRAW_Gradient(uint32_t *table, int32_t first, int32_t last, uint32_t from, uint32_t to);
void DRAW_BlendPalette(uint32_t *table, const uint32_t *a, const uint32_t *b, float t);

// ---- The kit: text --------------------------------------------------------------------------

typedef struct FX_Font FX_Font; // a font sheet loaded, or null for the built-in font

// A font sheet built into the program: a picture (in the frame's depth) of 16 columns of equal
// cells, the characters from ' ' on, row by row; the top-left pixel's colour is the background.
// Each glyph's width is its drawn columns'. Returns the font, or null with the reason said (no
// such picture, a picture that is not 16 columns of cells at least 4 pixels wide).
FX_Font *TEXT_Load(const char *name);
void TEXT_Free(FX_Font *font);
// Draws text with its top-left corner at x, y: the built-in font (null) in color, a sheet's
// glyphs in their own colours. Returns the width drawn, in pixels.
int32_t TEXT_Draw(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y, const char *text,
                  uint32_t color);
// Draws text in fixed cells, as a terminal sets it: each character in a cell of the font's cell
// width (the built-in font's 6 pixels), at its place in the cell, so that columns of figures and
// names line up. Returns the width drawn, in pixels.
int32_t TEXT_DrawCells(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y,
                       const char *text, uint32_t color);
// One character; returns its advance.
int32_t TEXT_DrawChar(FX_Frame *frame, const FX_Font *font, int32_t x, int32_t y, int32_t c,
                      uint32_t color);
int32_t TEXT_Width(const FX_Font *font, const char *text);
int32_t TEXT_Height(const FX_Font *font);

// ---- The kit: every core --------------------------------------------------------------------

// Calls fn(first, end, user) on bands of rows 0..rows-1 that cover each row once, over worker
// threads and the caller's, and returns when all are done. fn must draw the same rows the same
// way whichever thread runs it; it may not call PAR_Rows itself (such a call runs its rows on the
// calling thread). One thread in the browser.
void PAR_Rows(int32_t rows, void (*fn)(int32_t first, int32_t end, void *user), void *user);
// The threads PAR_Rows uses, 1..64; 0 goes back to the default: FX_THREADS from the environment,
// else the processors. Returns the count now in force.
int32_t PAR_Threads(int32_t count);

// ---- The kit: state kept across the live host's swaps -------------------------------------

// Memory kept under a name: the same block for the same name and size every time it is asked,
// zeroed the first time, freed when the program ends. The live host keeps it across swaps, so
// an effect that takes its tables, positions or counters from it in VIS_Init goes on where the
// effect before the save was; asked with another size, the block is made afresh (said on
// standard error). In a program of its own it is plain memory. Null, with the reason said, for no
// name, a size of 0 or no memory.
//     static struct Ship *ship;
//     int32_t VIS_Init(uint8_t *buffer) { ship = FX_Keep("ship", sizeof *ship); return ship != 0; }
void *FX_Keep(const char *name, size_t bytes);

#ifdef __cplusplus
}
#endif
