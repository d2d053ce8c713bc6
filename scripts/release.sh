#!/usr/bin/env bash
# The release of one of the tree's effects or demos (tools/fxrelease, as the package installs it),
# with what it needs installed first.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/usage.sh
fx_usage "usage: bash scripts/release.sh $(tools/fxrelease --help | head -1 | sed 's/^usage: fxrelease //')
$(tools/fxrelease --help | tail -n +2)" "--seconds --shot" "$@"
exec tools/fxrelease "$@"
