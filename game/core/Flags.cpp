/*
 * Expands NR_FLAGS into a list of names, built once, which IsFlag searches for an exact,
 * case-sensitive match.
 */
#include "game/core/Flags.h"

#include <algorithm>

const std::vector<const char*>& flag::All() {
#define NR_FLAG_ROW(name) #name,
    static const std::vector<const char*> rows = {NR_FLAGS(NR_FLAG_ROW)};
#undef NR_FLAG_ROW
    return rows;
}

bool flag::IsFlag(const std::string& name) {
    const auto& rows = All();
    return std::find(rows.begin(), rows.end(), name) != rows.end();
}
