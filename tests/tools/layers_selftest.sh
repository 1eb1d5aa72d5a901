#!/bin/sh
# tools/check-layers.sh on small trees: each forbidden include is found and named, and the
# allowed ones pass.
set -u
SRC=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0

# NAME FILE LINE WANT_STATUS
check() {
    rm -rf "$WORK/tree"
    mkdir -p "$WORK/tree/$(dirname "$2")"
    printf '%s\n' "$3" >"$WORK/tree/$2"
    sh "$SRC/tools/check-layers.sh" "$WORK/tree" >"$WORK/out" 2>&1
    status=$?
    if [ "$status" -ne "$4" ]; then
        echo "FAIL $1: exit $status, expected $4"; cat "$WORK/out"; failures=$((failures + 1))
    elif [ "$4" -ne 0 ] && ! grep -qF "$2:1:" "$WORK/out"; then
        echo "FAIL $1: the report does not name $2:1"; cat "$WORK/out"; failures=$((failures + 1))
    fi
}

check "engine includes game"        engine/A.cpp       '#include "game/flow/X.h"' 1
check "engine includes sdk"         engine/A.h         '#include <sdk/core/X.h>' 1
check "engine includes platform"    engine/sub/A.cpp   '  #  include "../platform/desktop/X.h"' 1
check "sdk includes platform"       sdk/core/A.cpp     '#include "platform/desktop/X.h"' 1
check "sdk includes game"           sdk/core/A.cpp     '#include "game/flow/X.h"' 1
check "game includes platform"      game/flow/A.cpp    '#include "platform/desktop/X.h"' 1
check "game includes SDL"           game/flow/A.cpp    '#include <SDL2/SDL.h>' 1
check "engine core includes SDL"    engine/A.cpp       '#include <SDL_mixer.h>' 1
check "backend includes SDL"        engine/backends/sdl/A.cpp '#include <SDL2/SDL.h>' 0
check "game includes engine, sdk"   game/flow/A.cpp    '#include "engine/Object.h"
#include "sdk/core/Json.h"' 0
check "platform includes engine"    platform/desktop/A.cpp '#include "engine/Application.h"' 0
check "a comment names platform/"   game/flow/A.cpp    '// reaches platform/ through a hook' 0
check "game core includes content"  game/core/A.cpp    '#include "game/content/X.h"' 1
check "game core includes presentation" game/core/A.h  '#include "game/presentation/X.h"' 1
check "presentation includes flow"  game/presentation/A.cpp '#include "game/flow/X.h"' 1
check "presentation includes content" game/presentation/A.cpp '#include "game/content/X.h"' 1
check "content includes flow"       game/content/rooms/A.cpp '#include "game/flow/X.h"' 1
check "content includes the layers below" game/content/A.cpp '#include "game/core/X.h"
#include "game/presentation/Y.h"' 0
check "flow includes content"       game/flow/A.cpp    '#include "game/content/X.h"' 0
check "content includes the aids"   game/content/A.cpp '#include "game/aids/X.h"' 1
check "aids include content and flow" game/aids/A.cpp  '#include "game/content/X.h"
#include "game/flow/Y.h"' 0

# A folder of game/ in no layer is named.
rm -rf "$WORK/tree" && mkdir -p "$WORK/tree/game/extras" && printf '%s\n' '#include "game/core/X.h"' >"$WORK/tree/game/extras/A.cpp"
if sh "$SRC/tools/check-layers.sh" "$WORK/tree" >"$WORK/out" 2>&1 || ! grep -q "game/extras/ is in no layer" "$WORK/out"; then
    echo "FAIL a folder in no layer: not reported"; cat "$WORK/out"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "layer check self-test: all cases passed"
exit "$failures"
