#!/usr/bin/env bash
# The kit's triangles against Mesa's llvmpipe (OpenGL ES 3 through EGL, surfaceless), SDL2's
# software SDL_RenderGeometry and memset: five workloads at 640 x 480 and 1920 x 1080, on one
# thread and on two, each side's rounds interleaved with the others' in one run; then each
# picture against the kit's. Pictures saved in the folder given (else none).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/usage.sh
fx_usage "usage: bash scripts/measure/raster.sh [PICTURES-FOLDER]   (the kit against llvmpipe)" "" "$@"
pictures=${1:-}
. scripts/build/deps.sh
fx_need "${FX_BUILD_PKGS[@]}" libsdl2-dev libbenchmark-dev libegl-dev libgles-dev libegl-mesa0 \
    libgl1-mesa-dri
cmake --preset native -B build-bench -DFX_BENCH=ON -DFX_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target fxrasterbench >/dev/null
echo "The machine: $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) processors"
[ -z "$pictures" ] || mkdir -p "$pictures"
for size in 640x480 1920x1080; do
    for threads in 1 2; do
        echo
        build-bench/bench/fxrasterbench --size="$size" --threads="$threads" \
            ${pictures:+--pictures="$pictures"} --benchmark_min_time=0.1 \
            --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
            --benchmark_color=false 2>&1 | sed -n '/^llvmpipe: /p; /^At [0-9]/,$p'
    done
done
