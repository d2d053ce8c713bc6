// The kit's rasteriser against Mesa's llvmpipe: the workloads both sides draw, and the GL side.
#pragma once

#include "fxframe.h"

#include <stdint.h>

#include <string>
#include <vector>

// What a workload draws: triangles already on the frame (x, y in pixels, w for perspective), or
// a mesh through a matrix; a texture of 256 x 256; a depth buffer where tested.
struct RasterScene {
    std::string name;
    int32_t width, height;
    std::vector<FX_Vertex> triangles; // three corners each
    std::vector<FX_MeshVertex> mesh;
    std::vector<int32_t> indices;
    FX_Mat4 transform = M3D_Identity();
    bool depth = false, clear = false; // a depth test; the frame (and depth) cleared before drawing
    bool covers = false;               // every pixel drawn
    uint32_t clearColor = 0;
};

enum { RASTER_TEX = 256 };

// The texture both sides sample: 0x00RRGGBB texels, row by row.
const std::vector<uint32_t> &RasterTexels(void);

// Mesa through EGL, without a window or a display: a frame of width x height in memory (a
// framebuffer object), ready for GL_Load. False, with the reason, where there is no such GL.
bool GL_Open(int32_t width, int32_t height, std::string *why);
void GL_Close(void);
// Which renderer answered (llvmpipe, with its threads).
std::string GL_Renderer(void);
// Makes the scene the one GL_Draw draws: its corners in a buffer, the texture, the state.
void GL_Load(const RasterScene &scene);
// Draws the loaded scene and waits for the picture (glFinish).
void GL_Draw(void);
// Clears colour and depth alone, and waits.
void GL_Clear(uint32_t color);
// The picture read back as 0x00RRGGBB, top row first.
void GL_Read(uint32_t *out);
