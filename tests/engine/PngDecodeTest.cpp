// The fast PNG path gives the general decoder's pixels exactly: for every picture the game ships,
// for written files using every row filter, and it leaves what it does not handle (or a damaged
// file) to the general decoder.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <random>

#include "engine/FileSystem.h"
#include "engine/PngDecode.h"
#include "engine/Sprite.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The general decoder's RGBA, or empty.
Bytes Reference(const Bytes& png, int& w, int& h) {
    // Receives the number of channels in the file. The 4 in the call asks for RGBA whatever that
    // number is, so w, h and the buffer size do not depend on it.
    int n = 0;
    stbi_uc* data = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
    if (!data) return {};
    // The pixels are copied because the decoder's own buffer has to be given back with
    // stbi_image_free.
    Bytes out(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return out;
}

// Fills a picture by calling value(x, y, channel) for each byte and encodes it as PNG in memory.
// By default the writer picks a filter for each row by how well it suits the data, so different
// patterns bring out different filters.
Bytes Write(int w, int h, int channels, const std::function<std::uint8_t(int, int, int)>& value) {
    Bytes pixels(std::size_t(w) * std::size_t(h) * std::size_t(channels));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) pixels[(std::size_t(y) * w + x) * channels + c] = value(x, y, c);
    Bytes out;
    // The writer takes a plain function pointer, so the lambda captures nothing and gets the
    // output vector through ctx. Appending keeps the result right however many pieces arrive.
    stbi_write_png_to_func([](void* ctx, void* data, int size) {
        auto* o = static_cast<Bytes*>(ctx);
        o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    }, &out, w, h, channels, pixels.data(), w * channels);
    return out;
}

}  // namespace

// The fast path may decline a picture, but if it accepts one the pixels must match. The texture
// loader has to match in both cases, which also tests its way back to the general decoder.
TEST(PngDecodeTest, EveryShippedPictureDecodesToTheGeneralDecodersPixels) {
    int taken = 0, total = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(std::string(NR_BINARY_DIR) + "/assets")) {
        if (e.path().extension() != ".png") continue;
        auto bytes = engine::fs::ReadBytes(e.path().string());
        ASSERT_TRUE(bytes);
        int w = 0, h = 0;
        Bytes expected = Reference(*bytes, w, h);
        ASSERT_FALSE(expected.empty()) << e.path();
        ++total;
        // DecodeRgba is told the expected size and writes into the caller's buffer, so the
        // reference is decoded first to learn both.
        Bytes fast(expected.size());
        if (engine::png::DecodeRgba(bytes->data(), bytes->size(), w, h, fast.data())) {
            ++taken;
            ASSERT_EQ(fast, expected) << e.path();
        }
        Bytes decoded;
        ASSERT_TRUE(engine::Texture::DecodeBytes(*bytes, w, h, decoded)) << e.path();
        ASSERT_EQ(decoded, expected) << e.path();
    }
    // Guards against a missing or nearly empty asset folder, where the loop would pass without
    // testing much.
    ASSERT_GT(total, 50);
    // Whole-number arithmetic: of 60 pictures, 54 taken is too few and 55 is enough.
    EXPECT_GT(taken, total * 9 / 10) << "the fast path decodes nearly every shipped picture";
}

TEST(PngDecodeTest, WrittenPicturesOfEveryFilterAndFormatMatch) {
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Case {
        const char* what;
        int w, h, channels;
        std::function<std::uint8_t(int, int, int)> value;
        // Whether the fast path must accept the picture. Grey ones, with or without alpha, must be
        // refused and left to the general decoder.
        bool fast;
    };
    const Case cases[] = {
        {"noise, RGBA", 37, 23, 4, [&](int, int, int) { return std::uint8_t(random()); }, true},
        {"gradients, RGB", 64, 40, 3, [](int x, int y, int c) { return std::uint8_t(x * 3 + y * 5 + c * 40); }, true},
        {"stripes, RGBA", 33, 17, 4, [](int x, int y, int c) { return std::uint8_t((x / 3 + y) % 2 ? 250 - c : 5 + c * y); }, true},
        {"one pixel, RGB", 1, 1, 3, [](int, int, int c) { return std::uint8_t(c * 100); }, true},
        {"grey", 20, 10, 1, [](int x, int y, int) { return std::uint8_t(x * y); }, false},
        {"grey and alpha", 20, 10, 2, [](int x, int y, int c) { return std::uint8_t(c ? 128 : x + y); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes png = Write(c.w, c.h, c.channels, c.value);
        int w = 0, h = 0;
        Bytes expected = Reference(png, w, h);
        Bytes fast(expected.size());
        // Checked in both directions: taking a format it should refuse is as much a failure as
        // refusing one it should take.
        EXPECT_EQ(engine::png::DecodeRgba(png.data(), png.size(), w, h, fast.data()), c.fast);
        if (c.fast) {
            EXPECT_EQ(fast, expected);
        }
        Bytes decoded;
        ASSERT_TRUE(engine::Texture::DecodeBytes(png, w, h, decoded));
        EXPECT_EQ(decoded, expected);
    }
}

TEST(PngDecodeTest, DamagedFilesAreLeftToTheGeneralDecoder) {
    Bytes good = Write(30, 20, 4, [](int x, int y, int c) { return std::uint8_t(x * 7 + y * 3 + c); });
    int w = 0, h = 0;
    Bytes expected = Reference(good, w, h);
    Bytes out(expected.size());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // A PNG starts with an 8-byte signature and a 25-byte header chunk. Byte 33 is thus the top
    // byte of the next chunk's length, and 0x7f makes that about two thousand million. The data of
    // that chunk begins at byte 41, so bytes 45 to 59 lie inside the compressed stream.
    const Case cases[] = {
        {"cut in its data", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"compressed data corrupted", [](Bytes& b) { for (std::size_t i = 45; i < 60; ++i) b[i] ^= 0x5a; }},
        {"a chunk longer than the file", [](Bytes& b) { b[33] = 0x7f; }},
        {"no signature", [](Bytes& b) { b[1] = 'X'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy; the good file is needed again after the loop.
        Bytes bad = good;
        c.damage(bad);
        EXPECT_FALSE(engine::png::DecodeRgba(bad.data(), bad.size(), w, h, out.data()));
        int rw = 0, rh = 0;
        Bytes general = Reference(bad, rw, rh);
        Bytes decoded;
        // The loader must succeed exactly when the general decoder does and finds the expected
        // size; the test does not fix which damage that decoder tolerates.
        EXPECT_EQ(engine::Texture::DecodeBytes(bad, w, h, decoded), !general.empty() && rw == w && rh == h);
    }
    EXPECT_FALSE(engine::png::DecodeRgba(good.data(), good.size(), w + 1, h, out.data())) << "another size than asked";
    // The same buffer was handed to all the refused calls, so the comparison also shows that a
    // good decode overwrites whatever they left in it.
    EXPECT_TRUE(engine::png::DecodeRgba(good.data(), good.size(), w, h, out.data()));
    EXPECT_EQ(out, expected);
}
