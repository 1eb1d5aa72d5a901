#pragma once
// A map from string keys to values that compares keys without regard to letter case and keeps
// its entries in insertion order. A replaced value keeps its entry's place and key text.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace com::vettle::larkspurs {

// KEY with every lowercase letter made uppercase (ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic and fullwidth Latin letters); bytes that are not valid UTF-8 stay as they are.
std::string FoldCase(std::string_view key);

template <class V>
class CaseInsensitiveMap {
public:
    using Entry = std::pair<std::string, V>;
    using value_type = V;

    V* Find(std::string_view key) {
        auto it = index_.find(FoldCase(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(std::string_view key) const { return const_cast<CaseInsensitiveMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return index_.count(FoldCase(key)) > 0; }

    // Replaces the value of the entry KEY addresses (its key text stays), or appends one.
    V& Set(std::string_view key, V value) {
        std::string folded = FoldCase(key);
        if (auto it = index_.find(folded); it != index_.end()) return entries_[it->second].second = std::move(value);
        index_.emplace(std::move(folded), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
        return entries_.back().second;
    }

    bool Remove(std::string_view key) {
        auto it = index_.find(FoldCase(key));
        if (it == index_.end()) return false;
        std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + std::ptrdiff_t(at));
        for (auto& [folded, position] : index_)
            if (position > at) --position;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace com::vettle::larkspurs
