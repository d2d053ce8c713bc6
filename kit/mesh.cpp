// Meshes: corners through the matrix into clip space, each triangle cut by the near plane and a
// wide guard band around the frame (so that what reaches the rasteriser is in reach of its
// sixteenths), faces turned away dropped, the rest drawn as triangles.
#include "kit/triangle.h"

#include <atomic>
#include <vector>

#define MESH_GUARD 64.0f // the band, in half-frames either side
#define MESH_MOST 9      // a triangle cut by five planes has at most 3 + 5 corners

struct ClipCorner {
    float p[4]; // x, y, z, w in clip space
    float u, v;
    float rgb[3];
};

// The distance of a corner inside plane i (>= 0 inside): near, then the guard band's four.
static float MESH_Inside(const ClipCorner &c, int plane) {
    switch (plane) {
    case 0:
        return c.p[2] + c.p[3];
    case 1:
        return MESH_GUARD * c.p[3] - c.p[0];
    case 2:
        return MESH_GUARD * c.p[3] + c.p[0];
    case 3:
        return MESH_GUARD * c.p[3] - c.p[1];
    default:
        return MESH_GUARD * c.p[3] + c.p[1];
    }
}

static ClipCorner MESH_Between(const ClipCorner &a, const ClipCorner &b, float t) {
    ClipCorner c;
    for (int i = 0; i < 4; i++)
        c.p[i] = a.p[i] + (b.p[i] - a.p[i]) * t;
    for (int i = 0; i < 3; i++)
        c.rgb[i] = a.rgb[i] + (b.rgb[i] - a.rgb[i]) * t;
    c.u = a.u + (b.u - a.u) * t;
    c.v = a.v + (b.v - a.v) * t;
    return c;
}

// Cuts the polygon by one plane (Sutherland and Hodgman): the corners left.
static int MESH_Cut(const ClipCorner *in, int n, int plane, ClipCorner *out) {
    int made = 0;
    for (int i = 0; i < n; i++) {
        const ClipCorner &a = in[i], &b = in[(i + 1) % n];
        float da = MESH_Inside(a, plane), db = MESH_Inside(b, plane);
        if (da >= 0)
            out[made++] = a;
        if ((da >= 0) != (db >= 0) && made < MESH_MOST)
            out[made++] = MESH_Between(a, b, da / (da - db));
    }
    return made;
}

static FX_Vertex MESH_OnFrame(const FX_Frame *frame, const ClipCorner &c) {
    float w = c.p[3];
    FX_Vertex v;
    v.x = (c.p[0] / w + 1) * 0.5f * frame->width;
    v.y = (1 - c.p[1] / w) * 0.5f * frame->height;
    v.z = c.p[2] / w;
    v.w = w;
    v.u = c.u;
    v.v = c.v;
    uint32_t rgb[3];
    for (int i = 0; i < 3; i++)
        rgb[i] = c.rgb[i] <= 0 ? 0 : c.rgb[i] >= 255 ? 255 : (uint32_t)(c.rgb[i] + 0.5f);
    v.color = frame->depth == 8 ? rgb[2] : rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    return v;
}

static ClipCorner MESH_Corner(const FX_MeshVertex &m, const FX_Mat4 *transform) {
    ClipCorner c;
    M3D_Apply(transform, FX_Vec3{m.x, m.y, m.z}, c.p);
    c.u = m.u;
    c.v = m.v;
    for (int i = 0; i < 3; i++)
        c.rgb[i] = (float)(m.color >> (16 - 8 * i) & 255);
    return c;
}

// One triangle of the mesh, cut, its pieces set up at the end of out: whether any is drawn.
static bool MESH_Triangle(FX_Frame *frame, const ClipCorner *corners, const FX_Frame *texture,
                          std::vector<Triangle> *out) {
    ClipCorner a[MESH_MOST], b[MESH_MOST];
    int n = 3;
    bool inside = true; // every corner inside every plane: nothing to cut, as most are
    for (int i = 0; i < 3; i++)
        for (int plane = 0; plane < 5; plane++)
            inside = inside && MESH_Inside(corners[i], plane) >= 0;
    for (int i = 0; i < 3; i++)
        (inside ? b : a)[i] = corners[i];
    for (int plane = 0; plane < 5 && n >= 3 && !inside; plane++) {
        n = MESH_Cut(plane % 2 ? b : a, n, plane, plane % 2 ? a : b);
    }
    const ClipCorner *poly = b; // five cuts: the last wrote into b
    if (n < 3)
        return false;
    FX_Vertex v[MESH_MOST];
    for (int i = 0; i < n; i++) {
        if (!(poly[i].p[3] > 0))
            return false;
        v[i] = MESH_OnFrame(frame, poly[i]);
    }
    // Turned away: clockwise as seen, which on the frame (y down) is a positive area.
    double area = 0;
    for (int i = 0; i < n; i++) {
        const FX_Vertex &p = v[i], &q = v[(i + 1) % n];
        area += (double)p.x * q.y - (double)q.x * p.y;
    }
    if (area >= 0)
        return false;
    for (int i = 1; i + 1 < n; i++) {
        const FX_Vertex *fan[3] = {&v[0], &v[i], &v[i + 1]};
        Triangle t;
        if (TRI_Setup(frame, fan, texture ? TRI_TEXTURED : TRI_GOURAUD, texture, &t))
            out->push_back(t);
    }
    return true;
}

// A mesh drawn over every core in two steps: its triangles, in chunks, turned, cut and set up;
// then the frame's rows, in bands, each band drawing its rows of every triangle in order. Each
// pixel sees the triangles in the mesh's order, whatever the threads.
struct MeshJob {
    FX_Frame *frame;
    const FX_MeshVertex *vertices;
    int32_t vertexCount;
    const int32_t *indices;
    int32_t triangles, chunks;
    const FX_Mat4 *transform;
    const FX_Frame *texture;
    std::vector<std::vector<Triangle>> *made; // a chunk's set-up triangles
    std::vector<int32_t> drawn;              // a chunk's count of the mesh's triangles drawn
};

static void MESH_Chunks(int32_t first, int32_t end, void *user) {
    MeshJob *job = (MeshJob *)user;
    for (int32_t chunk = first; chunk < end; chunk++) {
        int32_t from = (int32_t)((int64_t)job->triangles * chunk / job->chunks);
        int32_t to = (int32_t)((int64_t)job->triangles * (chunk + 1) / job->chunks);
        for (int32_t t = from; t < to; t++) {
            ClipCorner corners[3];
            bool valid = true;
            for (int i = 0; i < 3; i++) {
                int32_t k = job->indices[3 * t + i];
                valid = valid && k >= 0 && k < job->vertexCount;
                if (valid)
                    corners[i] = MESH_Corner(job->vertices[k], job->transform);
            }
            if (valid && MESH_Triangle(job->frame, corners, job->texture, &(*job->made)[chunk]))
                job->drawn[chunk]++;
        }
    }
}

static void MESH_Bands(int32_t first, int32_t end, void *user) {
    const MeshJob *job = (const MeshJob *)user;
    for (int32_t chunk = 0; chunk < job->chunks; chunk++)
        for (const Triangle &t : (*job->made)[(size_t)chunk])
            TRI_Band(&t, first, end);
}

int32_t DRAW_Mesh(FX_Frame *frame, const FX_MeshVertex *vertices, int32_t vertexCount,
                  const int32_t *indices, int32_t indexCount, const FX_Mat4 *transform,
                  const FX_Frame *texture) {
    if (!KIT_Drawable(frame) || !vertices || !indices || !transform || vertexCount <= 0 ||
        indexCount < 3)
        return 0;
    // The chunks' lists kept from frame to frame, emptied but not freed; a call while another
    // holds them (a mesh drawn in a band) has its own. No thread_local: the browser's one-thread
    // build links objects made for threads without setting up their thread-local storage.
    static std::vector<std::vector<Triangle>> kept;
    static std::atomic<bool> keptTaken;
    std::vector<std::vector<Triangle>> own;
    bool mine = !keptTaken.exchange(true, std::memory_order_acquire);
    std::vector<std::vector<Triangle>> &made = mine ? kept : own;
    MeshJob job = {frame, vertices, vertexCount, indices, indexCount / 3, 0, transform, texture, &made, {}};
    job.chunks = job.triangles < 64 ? 1 : job.triangles / 64 < 256 ? job.triangles / 64 : 256;
    if (made.size() < (size_t)job.chunks)
        made.resize((size_t)job.chunks);
    for (int32_t chunk = 0; chunk < job.chunks; chunk++)
        made[(size_t)chunk].clear();
    job.drawn.assign((size_t)job.chunks, 0);
    PAR_Rows(job.chunks, MESH_Chunks, &job);
    if ((int64_t)frame->width * frame->height >= KIT_PARALLEL_PIXELS)
        PAR_Rows(frame->height, MESH_Bands, &job);
    else
        MESH_Bands(0, frame->height, &job);
    if (mine)
        keptTaken.store(false, std::memory_order_release);
    int32_t drawn = 0;
    for (int32_t n : job.drawn)
        drawn += n;
    return drawn;
}
