// Labels: the language's face, glyphs rather than boxes, wrapping, cached layout.
#include "engine/Application.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "tests/engine_presentation/PresentationTest.h"

namespace prestest {
namespace {

// The application's language is shared by the whole process and some tests change it, so the
// fixture notes it when it is constructed, before the test body runs, and puts it back afterwards.
class TextTest : public PresentationTest {
protected:
    std::string language = Application::systemLanguage();
    void TearDown() override {
        Application::SetSystemLanguage(language);
        PresentationTest::TearDown();
    }
    static TextStyle Style(std::string text, TextLanguage language, bool wrap = false) {
        TextStyle s;
        s.text = std::move(text);
        s.fontSize = 40;
        s.language = language;
        s.wrap = wrap;
        return s;
    }
    // Counts the pixels more than half opaque. Alpha is the fourth byte of each pixel, so the walk
    // starts at 3 and goes in steps of 4.
    static int Inked(const Texture& t) {
        int n = 0;
        for (std::size_t i = 3; i < t.pixels().size(); i += 4) n += t.pixels()[i] > 128;
        return n;
    }
};

TEST_F(TextTest, EachLanguageUsesItsOwnFaceOfTheFont) {
    ASSERT_FALSE(text::FontFile().empty()) << "fonts-noto-cjk is needed";
    EXPECT_EQ(text::FaceFamily(TextLanguage::Japanese), "Noto Sans CJK JP");
    EXPECT_EQ(text::FaceFamily(TextLanguage::Chinese), "Noto Sans CJK SC");
    EXPECT_EQ(text::FaceFamily(TextLanguage::English), "Comfortaa") << "fonts-comfortaa is needed";
    // The same characters have different forms in the two faces.
    TextImage ja = text::Render(Style("直骨", TextLanguage::Japanese), 0, 1);
    TextImage zh = text::Render(Style("直骨", TextLanguage::Chinese), 0, 1);
    ASSERT_TRUE(ja.texture && zh.texture);
    // Were one face used for both languages, the pixels would be equal and this would fail.
    EXPECT_NE(ja.texture->pixels(), zh.texture->pixels());

    struct Case {
        const char* app;
        TextLanguage face;
    };
    // A label with no language of its own follows the application's, and Korean ends up with the
    // Chinese face. Once the label has its own language, that one wins whatever the application
    // says.
    for (Case c : {Case{"Japanese", TextLanguage::Japanese}, Case{"English", TextLanguage::English},
                   Case{"ChineseSimplified", TextLanguage::Chinese}, Case{"Korean", TextLanguage::Chinese}}) {
        Application::SetSystemLanguage(c.app);
        Text label;
        EXPECT_EQ(label.resolvedLanguage(), c.face) << c.app;
        label.language = TextLanguage::Japanese;
        EXPECT_EQ(label.resolvedLanguage(), TextLanguage::Japanese);
    }
}

TEST_F(TextTest, JapaneseAndChineseTextsRenderGlyphsNotBoxes) {
    struct Case {
        const char* text;
        TextLanguage language;
    };
    const Case cases[] = {
        {"アイテムがいっぱいで\n入手できません", TextLanguage::Japanese},
        {"道具栏已满\n拿不下了", TextLanguage::Chinese},
        {"何？～・・・", TextLanguage::Japanese},
        {"Your item bar is full,\nso you can't take this.", TextLanguage::English},
        // English takes what its face lacks from the Japanese face.
        {"Help me, meow～！ ①", TextLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextImage img = text::Render(Style(c.text, c.language), 0, 1);
        EXPECT_EQ(img.missingGlyphs, 0);
        ASSERT_NE(img.texture, nullptr);
        // No missing glyphs would also hold for an empty picture, so enough ink is asked for as
        // well.
        EXPECT_GT(Inked(*img.texture), 100);
    }
    // A character no face has is counted, so a test would notice boxes.
    EXPECT_EQ(text::Render(Style("\U000F0000", TextLanguage::Japanese), 0, 1).missingGlyphs, 1);
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapInsideTheWidth) {
    TextImage two = text::Render(Style("一行目\n二行目", TextLanguage::Japanese), 0, 1);
    EXPECT_EQ(two.lineCount, 2);
    // Fifteen full-width characters of 40 units make 600, and 200 units hold five of them, so
    // three lines are the least. There are no spaces: the break has to come between characters.
    TextImage cjk = text::Render(Style("あいうえおかきくけこさしすせそ", TextLanguage::Japanese, true), 200, 1);
    EXPECT_GE(cjk.lineCount, 3);
    EXPECT_LE(cjk.size.x, 200);
    TextImage words = text::Render(Style("Your item bar is full, so you can't take this.", TextLanguage::English, true), 300, 1);
    EXPECT_GE(words.lineCount, 2);
    EXPECT_LE(words.size.x, 300);
    // Doubling the pixel scale doubles the pixels, not the size in units.
    TextImage sharp = text::Render(Style("一行目", TextLanguage::Japanese), 0, 2);
    // The size is in canvas units and stays the same within rounding, while the texture has two
    // pixels to a unit.
    EXPECT_NEAR(sharp.size.x, text::Render(Style("一行目", TextLanguage::Japanese), 0, 1).size.x, 2);
    EXPECT_NEAR(float(sharp.texture->width()), 2 * sharp.size.x, 1);
}

// Where lines break is measured in canvas units: the same label breaks the same way in a small
// window, at the design size and on a tall phone's or a tablet's screen.
TEST_F(TextTest, LinesBreakTheSameWayAtEveryPixelScale) {
    struct Case {
        const char* text;
        TextLanguage language;
        float width;
    };
    const Case cases[] = {
        {"暗号は色の頭文字です。\n青「B=6」、緑「G=L」、赤「R=T」\n青は6時の「6」、緑は3時の「L」、\n赤は右下の「T」に合わせましょう",
         TextLanguage::Japanese, 480},
        {"四角是配管左边的C标志、三角是木板的袋子的U标志、圆是铁球链子开口的方向。", TextLanguage::Chinese, 480},
        {"The square is the C mark left of the pipes, the triangle the U mark on the sack by the board, and the "
         "circle the open side of the iron ball's chain.",
         TextLanguage::English, 480},
        {"助けてくれたら出口を教えてあげるにゃ", TextLanguage::Japanese, 560},
    };
    // Each text is laid out at one pixel a unit, then its very lines, not just their number, are
    // compared at the other scales. The first three scales are screen widths over the design's
    // 640, such as 1125 / 640, about 1.76.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style = Style(c.text, c.language, true);
        style.fontSize = 32;
        const TextImage reference = text::Render(style, c.width, 1);
        EXPECT_GE(reference.lineCount, 2);
        for (float scale : {450.0f / 640, 1125.0f / 640, 1536.0f / 640, 2.0f, 0.5f}) {
            const TextImage scaled = text::Render(style, c.width, scale);
            EXPECT_EQ(scaled.lines, reference.lines) << "at " << scale << " pixels a unit";
            // Glyph widths round differently at each scale, so a line broken by the reference
            // measure may run over a little: 480 allows 494.4.
            EXPECT_LE(scaled.size.x, c.width * 1.03f) << "at " << scale;
        }
        for (const auto& line : reference.lines) {
            // An opening bracket must not be left at the end of a line. The search gives a byte
            // position, so it is compared with the line's length less the bracket's own bytes.
            EXPECT_NE(line.rfind("「"), line.size() - std::string("「").size()) << line;
            // Searching backwards from position 0 tests the start of the line alone. The last case
            // needs this rule: its 18 characters of 32 units take 576 of 560, so filling the line
            // with 17 would leave the small ゃ to start the next one.
            for (const char* start : {"」", "、", "。", "ゃ", "ー"}) EXPECT_NE(line.rfind(start, 0), 0u) << line;
        }
    }
}

// A label that does not wrap (a hint title in the list) is set smaller when it is wider than its
// box, but never below 24 units.
TEST_F(TextTest, ALabelThatDoesNotWrapShrinksToItsBoxDownTo24) {
    TextStyle style = Style("1. 洗脸池的柜子的打开方法和钥匙", TextLanguage::Chinese);
    style.fontSize = 30;
    // Width 0 sets no limit, so this is the title's width at its full 30 units.
    const float natural = text::Render(style, 0, 1).size.x;
    ASSERT_GT(natural, 380) << "the case needs a title wider than its box";
    const TextImage fitted = text::Render(style, 380, 1);
    EXPECT_LE(fitted.size.x, 381);
    EXPECT_GT(fitted.size.x, 360) << "shrunk just enough";
    EXPECT_EQ(fitted.lineCount, 1);
    EXPECT_NEAR(text::Render(style, 1000, 1).size.x, natural, 0.5) << "a label that fits keeps its size";
    // A box of 100 would need a far smaller size. Shrinking stops at 24, so the width is 24 / 30 =
    // 0.8 of the natural one and the title sticks out of its box.
    const TextImage floor = text::Render(style, 100, 1);
    EXPECT_NEAR(floor.size.x, natural * 24 / 30, 4) << "not below 24 units";
}

TEST_F(TextTest, LayoutIsCachedAcrossFramesAndRedoneOnChange) {
    MakeCamera();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* o = GameObject::Create("Label", canvas->transform());
    o->transform()->sizeDelta = {400, 100};
    auto* label = o->AddComponent<Text>();
    label->text = "こんにちは";
    // Three frames with nothing changed share the layout made in the first.
    for (int i = 0; i < 3; ++i) OffscreenFrame::DrawOnly();
    EXPECT_EQ(label->layoutCount(), 1);
    label->SetText("さようなら");
    OffscreenFrame::DrawOnly();
    OffscreenFrame::DrawOnly();
    EXPECT_EQ(label->layoutCount(), 2);
    // The label is not told of its new box, so the layout has to be checked against the width when
    // the label is drawn.
    o->transform()->sizeDelta = {200, 100};
    OffscreenFrame::DrawOnly();
    EXPECT_EQ(label->layoutCount(), 3);
}

TEST_F(TextTest, ALayoutMadeAheadGoesToTheLabelItWasMadeForAndNoOther) {
    text::Shutdown();  // nothing kept from earlier tests
    const TextJob job{Style("Test banner — ahead", TextLanguage::English, true), 300, 1.5f};
    // Rendered before anything is kept ahead, so it is a layout made on the spot to compare the
    // taken one with.
    const TextImage fresh = text::Render(job.style, job.width, job.pixelScale);
    text::RenderAhead(job);
    text::RenderAhead(job);  // kept once
    ASSERT_EQ(text::KeptAhead(), 1u);
    // Another text, language, width or scale lays itself out and leaves it there.
    TextJob other = job;
    // Each of the four jobs differs from the kept one in a single field, the width by just one
    // unit, so a match that left a field out would take the wrong layout.
    other.style.text = "Test banner — behind";
    TextJob japanese = job;
    japanese.style.language = TextLanguage::Japanese;
    TextJob wider = job, larger = job;
    wider.width = 301;
    larger.pixelScale = 2;
    for (const TextJob& o : {other, japanese, wider, larger}) {
        // A miss changes nothing: the kept layout is not taken, and the one made here is not added
        // to it.
        text::Render(o.style, o.width, o.pixelScale);
        EXPECT_EQ(text::KeptAhead(), 1u) << o.style.text << " " << o.width << " " << o.pixelScale;
    }
    // Its own label takes it: exactly the layout made in the frame.
    const TextImage taken = text::Render(job.style, job.width, job.pixelScale);
    // Taking a layout removes it from those kept, so a further Render of this job would have to
    // lay out again.
    EXPECT_EQ(text::KeptAhead(), 0u);
    ASSERT_TRUE(taken.texture && fresh.texture);
    EXPECT_EQ(taken.texture->width(), fresh.texture->width());
    EXPECT_EQ(taken.texture->height(), fresh.texture->height());
    EXPECT_TRUE(taken.texture->pixels() == fresh.texture->pixels());
    EXPECT_EQ(taken.lines, fresh.lines);
    EXPECT_EQ(taken.size.x, fresh.size.x);
    EXPECT_EQ(taken.size.y, fresh.size.y);

    // A few are kept at most, the oldest going first.
    TextJob first = job;
    first.style.text = "label 0";
    // Twenty different labels are far more than are kept, so "label 0" has to be dropped and
    // "label 19" must still be there.
    for (int i = 0; i < 20; ++i) {
        TextJob j = job;
        j.style.text = "label " + std::to_string(i);
        text::RenderAhead(j);
    }
    const std::size_t kept = text::KeptAhead();
    EXPECT_GT(kept, 0u);
    EXPECT_LE(kept, 8u);
    text::Render(first.style, first.width, first.pixelScale);
    // Render would have taken "label 0" and lowered the count had it been kept.
    EXPECT_EQ(text::KeptAhead(), kept) << "the oldest was still kept";
    TextJob last = job;
    last.style.text = "label 19";
    text::Render(last.style, last.width, last.pixelScale);
    EXPECT_EQ(text::KeptAhead(), kept - 1);
    text::Shutdown();
    EXPECT_EQ(text::KeptAhead(), 0u);
}

TEST_F(TextTest, ALabelDrawnTakesItsLayoutMadeAheadAndLaysOutAnewWhenItsTextOrLanguageChanges) {
    text::Shutdown();
    Application::SetSystemLanguage("English");
    MakeCamera();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* o = GameObject::Create("Label", canvas->transform());
    o->transform()->sizeDelta = {400, 100};
    auto* label = o->AddComponent<Text>();
    label->text = "Ahead of the frame";
    // Built from the label's own style, box width and canvas scale after the language is set,
    // because a layout is taken just when all of these match what the label asks for in the frame.
    const TextJob job{label->style(), ui::LocalRect(o->transform()).w, text::LayoutScale(canvas->scaleFactor())};
    EXPECT_FALSE(label->HasLayout(job));
    text::RenderAhead(job);
    OffscreenFrame::DrawOnly();
    EXPECT_EQ(text::KeptAhead(), 0u) << "the label laid itself out at another scale or width";
    EXPECT_TRUE(label->HasLayout(job));
    // A layout taken from those made ahead counts as one, like a layout made in the frame.
    EXPECT_EQ(label->layoutCount(), 1);
    // The application's language changes what the label is set in: not the layout made for English.
    text::RenderAhead(job);
    Application::SetSystemLanguage("Japanese");
    OffscreenFrame::DrawOnly();
    EXPECT_EQ(label->layoutCount(), 2);
    EXPECT_FALSE(label->HasLayout(job));
    EXPECT_EQ(text::KeptAhead(), 1u);
    label->SetText("Another text");
    OffscreenFrame::DrawOnly();
    EXPECT_EQ(label->layoutCount(), 3);
    EXPECT_EQ(text::KeptAhead(), 1u);
    // One layout is still kept here; dropping it leaves later tests to start without it.
    text::Shutdown();
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRectangle) {
    MakeCamera({0, 0, 0, 1});
    Canvas* canvas = MakeCanvas("Canvas");
    // The boxes are 600 wide and centred on a screen of 640, so they reach from pixel 20 to 620,
    // and two characters of 40 units take about 80 pixels at one end.
    auto make = [&](const char* name, Vec2 pos, TextAlignment a) {
        GameObject* o = GameObject::Create(name, canvas->transform());
        o->transform()->localPosition = {pos.x, pos.y, 0};
        o->transform()->sizeDelta = {600, 100};
        auto* t = o->AddComponent<Text>();
        t->text = "ああ";
        t->fontSize = 40;
        t->alignment = a;
        return t;
    };
    make("Left", {0, 300}, TextAlignment::MiddleLeft);
    make("Right", {0, -300}, TextAlignment::MiddleRight);
    auto image = OffscreenFrame::Render();
    // Counts the bright pixels of one row from x0 up to but not including x1; the background is
    // black, so they come from the text.
    auto inkInRow = [&](int y, int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x) n += PixelAt(*image, x, y).r > 0.5f;
        return n;
    };
    // The rows through the middle of the two boxes, with y counted upwards from the bottom: 868
    // and 268.
    const int left = 568 + 300, right = 568 - 300;
    EXPECT_GT(inkInRow(left, 20, 120), 0);
    EXPECT_EQ(inkInRow(left, 520, 620), 0);
    EXPECT_EQ(inkInRow(right, 20, 120), 0);
    EXPECT_GT(inkInRow(right, 520, 620), 0);
}

}  // namespace
}  // namespace prestest
