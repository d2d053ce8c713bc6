// The GL side of the rasteriser's benchmark: OpenGL ES 3 through EGL on Mesa's surfaceless
// platform (no window, no display), drawing into a framebuffer object in memory. With
// LIBGL_ALWAYS_SOFTWARE=1 Mesa answers with llvmpipe, its threads LP_NUM_THREADS.
#include "bench/raster.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace {

// One interleaved corner as GL reads it: a clip-space position with its w, texture coordinates,
// and a colour as four bytes that GL normalises; the attribute pointers in GL_Load take their
// stride and offsets from this layout, so a change here changes those too.
struct GlCorner {
    float place[4];
    float uv[2];
    uint8_t rgba[4];
};

// Everything GL_Open builds and GL_Load chooses is kept here for GL_Draw, GL_Clear and GL_Read, so
// GL_Open must come first and GL_Load before any GL_Draw; GL_Close puts it back to its defaults.
struct GlState {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint frame = 0, color = 0, depth = 0, program = 0, buffer = 0, elements = 0, texture = 0;
    int32_t width = 0, height = 0;
    GLsizei count = 0;
    bool indexed = false, tested = false, clear = false;
    uint32_t clearColor = 0;
    GLint transform = -1;
} G;

// Its input locations 0, 1 and 2 are the attribute indices GL_Load points at the position, uv and
// rgba of each GlCorner.
const char *kVertex = R"(#version 300 es
layout(location = 0) in vec4 place;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 transform;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = transform * place;
    vUv = uv;
    vColor = color;
})";

// The kit's textured triangle: the texel (nearest, repeating) times the corners' blended colour.
const char *kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D tex;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = texture(tex, vUv) * vColor;
})";

// The shader is returned even when it failed to compile, with the log in why; Program then sees
// the failure at link time and keeps that message.
GLuint Shader(GLenum kind, const char *text, std::string *why) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *why = std::string("a shader did not compile: ") + log;
    }
    return shader;
}

// The surfaceless display comes through the extension's entry point; where eglGetProcAddress finds
// none, there is no display and the reason is given. The context is made current with no surfaces,
// so everything is drawn into the framebuffer object that Frame makes.
bool Context(std::string *why) {
    auto platform = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    G.display = platform ? platform(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                         : EGL_NO_DISPLAY;
    if (G.display == EGL_NO_DISPLAY || !eglInitialize(G.display, nullptr, nullptr)) {
        *why = "no EGL display on Mesa's surfaceless platform (libegl-mesa0)";
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    if (!eglChooseConfig(G.display, wanted, &config, 1, &found) || found < 1 ||
        (G.context = eglCreateContext(G.display, config, EGL_NO_CONTEXT, version)) ==
            EGL_NO_CONTEXT ||
        !eglMakeCurrent(G.display, EGL_NO_SURFACE, EGL_NO_SURFACE, G.context)) {
        *why = "no OpenGL ES 3 context without a surface";
        return false;
    }
    return true;
}

// It reads G.width and G.height, so GL_Open sets them first. The frame gets an RGBA8 colour buffer
// and a 24-bit depth buffer, and the viewport covers all of it.
bool Frame(std::string *why) {
    glGenFramebuffers(1, &G.frame);
    glBindFramebuffer(GL_FRAMEBUFFER, G.frame);
    glGenRenderbuffers(1, &G.color);
    glBindRenderbuffer(GL_RENDERBUFFER, G.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, G.width, G.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, G.color);
    glGenRenderbuffers(1, &G.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, G.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, G.width, G.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, G.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *why = "the framebuffer object is incomplete";
        return false;
    }
    glViewport(0, 0, G.width, G.height);
    return true;
}

// On a failed link, a compile log already in why is kept, and the generic reason is used only
// where why is still empty. The program stays in use from here on, and the transform's location is
// looked up once.
bool Program(std::string *why) {
    G.program = glCreateProgram();
    glAttachShader(G.program, Shader(GL_VERTEX_SHADER, kVertex, why));
    glAttachShader(G.program, Shader(GL_FRAGMENT_SHADER, kFragment, why));
    glLinkProgram(G.program);
    GLint ok = 0;
    glGetProgramiv(G.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        *why = why->empty() ? "the program did not link" : *why;
        return false;
    }
    glUseProgram(G.program);
    G.transform = glGetUniformLocation(G.program, "transform");
    return true;
}

// Each 0x00RRGGBB texel becomes four bytes with alpha 255; 0x00123456, for example, becomes 0x12,
// 0x34, 0x56, 255. The texture is sampled nearest and repeating, as the fragment shader's comment
// describes.
void Texture(void) {
    std::vector<uint8_t> rgba;
    for (uint32_t t : RasterTexels())
        rgba.insert(rgba.end(), {(uint8_t)(t >> 16), (uint8_t)(t >> 8), (uint8_t)t, 255});
    glGenTextures(1, &G.texture);
    glBindTexture(GL_TEXTURE_2D, G.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, RASTER_TEX, RASTER_TEX, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The colour is split the same way as the texels, and its alpha is always 255.
GlCorner Corner(float x, float y, float z, float w, float u, float v, uint32_t color) {
    return GlCorner{{x, y, z, w}, {u, v},
                    {(uint8_t)(color >> 16), (uint8_t)(color >> 8), (uint8_t)color, 255}};
}

// Each channel is scaled to 0..1; 0x00FF8000 gives (1, 128/255 ≈ 0.502, 0), with alpha 1.
void ClearColor(uint32_t color) {
    glClearColor((color >> 16 & 255) / 255.0f, (color >> 8 & 255) / 255.0f, (color & 255) / 255.0f,
                 1);
}

} // namespace

// It stops at the first stage that fails, with why holding that stage's reason.
bool GL_Open(int32_t width, int32_t height, std::string *why) {
    G.width = width;
    G.height = height;
    if (!Context(why) || !Frame(why) || !Program(why))
        return false;
    Texture();
    glGenBuffers(1, &G.buffer);
    glGenBuffers(1, &G.elements);
    glEnable(GL_CULL_FACE); // as the kit's meshes: faces turned away are not drawn
    return true;
}

// It returns at once where no display was obtained. Otherwise it releases the context, terminates
// the display and resets G.
void GL_Close(void) {
    if (G.display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(G.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (G.context != EGL_NO_CONTEXT)
        eglDestroyContext(G.display, G.context);
    eglTerminate(G.display);
    G = GlState();
}

std::string GL_Renderer(void) {
    // The name is null where no context is current, and "?" is shown then.
    const char *name = (const char *)glGetString(GL_RENDERER);
    return name ? name : "?";
}

void GL_Load(const RasterScene &s) {
    std::vector<GlCorner> corners;
    // Corners on the frame go into clip space as they are (the transform the identity): the
    // viewport maps them back to the same pixels, w kept for perspective.
    for (const FX_Vertex &c : s.triangles) {
        // An example with a width of 640: x = 160 and w = 2 give (320/640 - 1) * 2 = -1, which
        // becomes -0.5 after the divide by w, and the viewport maps that back to pixel 160. y is
        // flipped because GL's y grows upward.
        float x = (2 * c.x / s.width - 1) * c.w, y = (1 - 2 * c.y / s.height) * c.w;
        corners.push_back(Corner(x, y, 0, c.w, c.u, c.v, c.color));
    }
    // Mesh corners keep their z and take w = 1; the shader's transform places them.
    for (const FX_MeshVertex &c : s.mesh)
        corners.push_back(Corner(c.x, c.y, c.z, 1, c.u, c.v, c.color));
    glBindBuffer(GL_ARRAY_BUFFER, G.buffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(corners.size() * sizeof(GlCorner)), corners.data(),
                 GL_STATIC_DRAW);
    // The pointers refer to the buffer bound just above, at byte offsets into each GlCorner.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(GlCorner), (void *)0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlCorner),
                          (void *)offsetof(GlCorner, uv));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlCorner),
                          (void *)offsetof(GlCorner, rgba));
    for (GLuint i = 0; i < 3; i++)
        glEnableVertexAttribArray(i);
    // Triangles and mesh share one buffer, triangle corners first, and the indices count from the
    // start of that list.
    G.indexed = !s.indices.empty();
    if (G.indexed) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, G.elements);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(s.indices.size() * sizeof(int32_t)),
                     s.indices.data(), GL_STATIC_DRAW);
    }
    // An indexed draw takes the index count, and any other draw takes every corner.
    G.count = (GLsizei)(G.indexed ? s.indices.size() : corners.size());
    FX_Mat4 identity = M3D_Identity();
    // GL_TRUE reads the matrix's m as rows. Unindexed scenes get the identity, so the clip
    // coordinates worked out above pass through unchanged.
    glUniformMatrix4fv(G.transform, 1, GL_TRUE, (G.indexed ? s.transform : identity).m);
    G.tested = s.depth;
    G.clear = s.clear;
    G.clearColor = s.clearColor;
    if (s.depth)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // The kit's corners on the frame may wind either way; a mesh's turned-away faces are culled.
    if (G.indexed)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

// The frame is cleared only where the scene asks for it; otherwise the draw goes over the previous
// picture. glFinish makes the timing include the finished picture.
void GL_Draw(void) {
    if (G.clear) {
        ClearColor(G.clearColor);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (G.indexed)
        glDrawElements(GL_TRIANGLES, G.count, GL_UNSIGNED_INT, nullptr);
    else
        glDrawArrays(GL_TRIANGLES, 0, G.count);
    glFinish();
}

void GL_Clear(uint32_t color) {
    ClearColor(color);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
}

// out must hold width × height values. With a height of 480, output row 0 comes from GL's row 479.
// Alpha is dropped.
void GL_Read(uint32_t *out) {
    std::vector<uint8_t> rgba((size_t)G.width * G.height * 4);
    glReadPixels(0, 0, G.width, G.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int32_t y = 0; y < G.height; y++) // GL's first row is the bottom one
        for (int32_t x = 0; x < G.width; x++) {
            const uint8_t *p = &rgba[((size_t)(G.height - 1 - y) * G.width + x) * 4];
            out[(size_t)y * G.width + x] = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
        }
}
