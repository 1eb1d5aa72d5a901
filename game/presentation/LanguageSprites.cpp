/*
 * Puts each row's picture on its object, opening a sheet when a row first needs it.
 */
#include "game/presentation/LanguageSprites.h"

#include <map>
#include <memory>

void PutLanguageSprites(const std::vector<LanguageSprite>& rows,
                        const std::function<engine::GameObject*(const std::string&)>& find, const std::string& who) {
    std::map<std::string, std::unique_ptr<AtlasSprite>> sheets;
    for (const LanguageSprite& row : rows) {
        const std::string path = LanguageSheet(row.sheet);
        if (path.empty()) continue;
        // Keyed by path, so different sheet values that lead to the same path share one
        // AtlasSprite.
        auto& sheet = sheets[path];
        if (!sheet) sheet = std::make_unique<AtlasSprite>(path);
        sheet->Put(find(row.object), row.sprite, who, row.size);
    }
}
