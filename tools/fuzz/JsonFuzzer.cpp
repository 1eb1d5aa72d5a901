// Fuzzes the SDK's JSON reader: any text either parses or throws JsonException, and what parses
// writes back to text that parses to the same document (compact and indented alike). The same
// text is also read into typed records, maps and lists.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "sdk/core/FrameworkUtils.h"
#include "sdk/core/Json.h"
#include "sdk/core/XPlayerPrefsSaveModel.h"

namespace lk = com::vettle::larkspurs;

namespace {

struct Inner {
    std::string name;
    double ratio = 0;
    std::vector<int> values;
    static auto JsonMembers() {
        return std::make_tuple(lk::JsonField("name", &Inner::name), lk::JsonField("ratio", &Inner::ratio),
                               lk::JsonField("values", &Inner::values));
    }
};

struct Outer {
    bool flag = false;
    std::int64_t big = 0;
    float f = 0;
    std::uint8_t small = 0;
    Inner inner;
    std::vector<Inner> list;
    std::map<std::string, std::string> ids;
    static auto JsonMembers() {
        return std::make_tuple(lk::JsonField("flag", &Outer::flag), lk::JsonField("big", &Outer::big),
                               lk::JsonField("f", &Outer::f), lk::JsonField("small", &Outer::small),
                               lk::JsonField("inner", &Outer::inner), lk::JsonField("list", &Outer::list),
                               lk::JsonField("ids", &Outer::ids));
    }
};

template <class T>
void ReadAs(std::string_view text) {
    try {
        auto value = lk::FrameworkUtils::JsonDeserialize<T>(text);
        if (value) {
            // What was read writes back to text that reads again.
            std::string out = lk::FrameworkUtils::JsonSerialize(*value, false);
            auto back = lk::FrameworkUtils::JsonDeserialize<T>(out);
            if (!back || lk::FrameworkUtils::JsonSerialize(*back, false) != out) std::abort();
        }
    } catch (const lk::JsonException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        lk::json::Value doc = lk::json::Parse(text);
        for (bool indented : {false, true}) {
            lk::json::Writer w(indented);
            w.Write(doc);
            lk::json::Value again = lk::json::Parse(w.text());
            lk::json::Writer w2(indented);
            w2.Write(again);
            if (w2.text() != w.text()) std::abort();
        }
    } catch (const lk::JsonException&) {
    }
    ReadAs<Outer>(text);
    ReadAs<std::map<std::string, std::string>>(text);
    ReadAs<lk::XPlayerPrefsSaveModel>(text);
    return 0;
}
