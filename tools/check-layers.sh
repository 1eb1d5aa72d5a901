#!/bin/sh
# Checks that the source layers include only what they may:
#   engine/           nothing of game/, sdk/ or platform/
#   sdk/              nothing of game/ or platform/
#   game/             nothing of platform/ (platform services come through engine or SDK hooks)
#   inside game/, each folder only what lies below it:
#     game/core/          the play state, name maps, progress store, language, ads glue: nothing
#                         of game/presentation/, game/content/ or game/flow/
#     game/presentation/  fades, sound, screen fitting, guarded taps, the controller base:
#                         nothing of game/content/ or game/flow/
#     game/content/       the game screen, its rooms and their tables: nothing of game/flow/
#     game/flow/          the screens between (start-up, title, story, hints, end screens)
#     game/aids/          the player aids over the title and the game screen; beside flow/
#   and every folder directly under game/ is one of these.
#   outside engine/backends/: no SDL header, no emscripten (browser) header
# Prints each offending line as FILE:LINE: TEXT and exits 1 when there is one.
#   tools/check-layers.sh [SOURCE_ROOT]
set -u
ROOT=${1:-$(dirname "$0")/..}
cd "$ROOT" || exit 2
found=0

# LAYER_DIR PATTERN WHAT [EXCLUDED_DIR]
forbid() {
    dir=$1 pattern=$2 what=$3 excluded=${4:-}
    [ -d "$dir" ] || return 0
    hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' "$pattern" "$dir" |
           { if [ -n "$excluded" ]; then grep -v "^$excluded/"; else cat; fi; })
    [ -z "$hits" ] && return 0
    echo "$hits" | while IFS= read -r hit; do echo "layers: $hit  ($dir/ must not include $what)"; done
    found=1
}

inc='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](\.\./)*'
forbid engine "$inc(game|sdk|platform)/" "game/, sdk/ or platform/"
forbid sdk "$inc(game|platform)/" "game/ or platform/"
forbid game "$inc""platform/" "platform/"
forbid game/core "${inc}game/(presentation|content|flow|aids)/" "game/presentation/, content/, flow/ or aids/"
forbid game/presentation "${inc}game/(content|flow|aids)/" "game/content/, flow/ or aids/"
forbid game/content "${inc}game/(flow|aids)/" "game/flow/ or aids/"
if [ -d game ]; then
    for folder in game/*/; do
        case "$folder" in
            game/core/ | game/presentation/ | game/content/ | game/flow/ | game/aids/) ;;
            *) echo "layers: $folder is in no layer of game/ (core, presentation, content, flow, aids)"; found=1 ;;
        esac
    done
fi
for dir in engine game sdk platform app; do
    forbid "$dir" "${inc}SDL2?/|${inc}SDL[_a-z]*\.h" "SDL (only engine/backends/ may)" engine/backends
    forbid "$dir" "${inc}emscripten" "the browser's APIs (only engine/backends/ may)" engine/backends
done

[ "$found" -eq 0 ] && echo "layers: every include points the allowed way"
exit "$found"
