// Text as the interface draws it, with the real DejaVu font: the nine alignments place the
// glyphs inside the rect, long lines wrap at spaces to its width, line breaks start lines,
// the caret walks the text in order, broken UTF-8 never derails the reading, and with
// ellipsis overflow a line too wide is cut to the rect between whole characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "frontend/gl/FontAtlas.h"
#include "frontend/gl/TextLayout.h"
#include "frontend/gl/UiAtlas.h"

namespace {

namespace fe = velmora::frontend;
using velmora::engine::TextAlignment;
using velmora::engine::UiRect;

std::string boldPath() {
    std::string p = VELMORA_FONT_PATH;
    return p.substr(0, p.rfind("DejaVuSans.ttf")) + "DejaVuSans-Bold.ttf";
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font_.load(VELMORA_FONT_PATH, boldPath())); }

    struct Box {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    static Box inkOf(const fe::TextLayoutResult& r) {
        Box b;
        for (const auto& g : r.glyphs) {
            b.x0 = std::min(b.x0, g.x0);
            b.y0 = std::min(b.y0, g.y0);
            b.x1 = std::max(b.x1, g.x1);
            b.y1 = std::max(b.y1, g.y1);
        }
        return b;
    }

    fe::UiAtlas atlas_;
    fe::FontAtlas font_{atlas_};
};

TEST_F(TextLayoutTest, AlignmentsPlaceTheTextInsideTheRect) {
    const UiRect rect{{100, 100}, {400, 200}};
    const struct {
        TextAlignment alignment;
        int column, row;  // 0 left / upper, 1 centre / middle, 2 right / lower
    } cases[] = {{TextAlignment::UpperLeft, 0, 0},    {TextAlignment::UpperCenter, 1, 0},
                 {TextAlignment::UpperRight, 2, 0},   {TextAlignment::MiddleLeft, 0, 1},
                 {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
                 {TextAlignment::LowerLeft, 0, 2},    {TextAlignment::LowerCenter, 1, 2},
                 {TextAlignment::LowerRight, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto r = fe::TextLayout::layout(font_, "Game point", 24.0f, rect, c.alignment, false);
        ASSERT_EQ(r.glyphs.size(), 9u);  // the space has no ink
        const Box ink = inkOf(r);
        EXPECT_GE(ink.x0, rect.min.x - 8);  // glyph quads carry a few pixels of padding
        EXPECT_LE(ink.x1, rect.max().x + 8);
        // The ink's middle against where each alignment puts it.
        const float inkWidth = ink.x1 - ink.x0, inkHeight = ink.y1 - ink.y0;
        const float wantX[3] = {rect.min.x + inkWidth / 2, rect.center().x,
                                rect.max().x - inkWidth / 2};
        const float wantY[3] = {rect.max().y - inkHeight / 2, rect.center().y,
                                rect.min.y + inkHeight / 2};
        EXPECT_NEAR((ink.x0 + ink.x1) / 2, wantX[c.column], 8);
        EXPECT_NEAR((ink.y0 + ink.y1) / 2, wantY[c.row], 12);
    }
}

TEST_F(TextLayoutTest, LongTextWrapsAtSpacesAndBreaksStartLines) {
    const UiRect narrow{{0, 0}, {150, 400}};
    const auto wrapped =
        fe::TextLayout::layout(font_, "the quick brown fox jumps over the lazy dog", 20.0f, narrow,
                               TextAlignment::UpperLeft, false);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.width, 150.5f);
    const auto oneLine =
        fe::TextLayout::layout(font_, "the quick brown fox", 20.0f, {{0, 0}, {1000, 400}},
                               TextAlignment::UpperLeft, false);
    EXPECT_EQ(oneLine.lineCount, 1);
    const auto broken = fe::TextLayout::layout(
        font_, "one\ntwo\n\nfour", 20.0f, {{0, 0}, {1000, 400}}, TextAlignment::UpperLeft, false);
    EXPECT_EQ(broken.lineCount, 4);
    // A word longer than the line is cut between characters.
    const auto word = fe::TextLayout::layout(font_, "Zadudevevchampionship", 20.0f,
                                             {{0, 0}, {60, 400}}, TextAlignment::UpperLeft, false);
    EXPECT_GE(word.lineCount, 3);
    EXPECT_LE(word.width, 60.5f);
}

TEST_F(TextLayoutTest, BoldAndBiggerTextIsWider) {
    const UiRect wide{{0, 0}, {2000, 200}};
    const auto regular =
        fe::TextLayout::layout(font_, "RESTART", 20.0f, wide, TextAlignment::UpperLeft, false);
    const auto bold =
        fe::TextLayout::layout(font_, "RESTART", 20.0f, wide, TextAlignment::UpperLeft, true);
    const auto big =
        fe::TextLayout::layout(font_, "RESTART", 40.0f, wide, TextAlignment::UpperLeft, false);
    EXPECT_GT(bold.width, regular.width);
    EXPECT_NEAR(big.width, 2.0f * regular.width, 2.0f);
    EXPECT_NEAR(big.lineHeight, 2.0f * regular.lineHeight, 0.01f);
}

TEST_F(TextLayoutTest, TheCaretWalksTheTextInOrder) {
    const std::string text = "Zoë 12";  // ë is two bytes
    const auto r = fe::TextLayout::layout(font_, text, 20.0f, {{0, 0}, {500, 50}},
                                          TextAlignment::MiddleLeft, false);
    ASSERT_EQ(r.carets.size(), 7u);  // before each of the six characters, and at the end
    for (std::size_t i = 1; i < r.carets.size(); ++i) {
        EXPECT_GT(r.carets[i].x, r.carets[i - 1].x);
        EXPECT_GT(r.carets[i].byteOffset, r.carets[i - 1].byteOffset);
    }
    EXPECT_EQ(fe::TextLayout::caretAt(r, 2).byteOffset, 2u);  // before ë
    EXPECT_EQ(fe::TextLayout::caretAt(r, 3).byteOffset, 2u);  // inside ë: the caret before it
    EXPECT_EQ(fe::TextLayout::caretAt(r, text.size()).x, r.carets.back().x);
    EXPECT_EQ(fe::TextLayout::caretAt(r, 999).x, r.carets.back().x);
    // An empty text still has a caret where typing starts.
    const auto empty = fe::TextLayout::layout(font_, "", 20.0f, {{10, 0}, {500, 50}},
                                              TextAlignment::MiddleLeft, false);
    ASSERT_EQ(empty.carets.size(), 1u);
    EXPECT_FLOAT_EQ(empty.carets[0].x, 10.0f);
}

// A UTF-8 continuation byte: never the first byte of a character.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

const std::string kEllipsis = "\xE2\x80\xA6";

TEST_F(TextLayoutTest, EllipsisCutsALongNameToItsBoxAndKeepsAShortOne) {
    const std::string longName(60, 'W');
    const struct {
        std::string text;
        float width;
        bool cut;
    } cases[] = {
        {"Player", 240.0f, false},
        {"Tau Wen Ri", 240.0f, false},
        {longName, 240.0f, true},
        {"Maximiliano Bartholomew Fitzgerald-Ravenscroft", 240.0f, true},
        {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m-\xC3\x98ver\xC3\xA5s \xC4\x8C\xC3\xA1slavsk\xC3\xBD",
         120.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const UiRect rect{{100, 100}, {c.width, 40}};
        const auto r = fe::TextLayout::layout(font_, c.text, 24.0f, rect, TextAlignment::MiddleLeft,
                                              true, velmora::engine::TextOverflow::Ellipsis);
        EXPECT_EQ(r.cut, c.cut);
        EXPECT_EQ(r.lineCount, 1);  // never wrapped
        EXPECT_LE(r.width, c.width + 0.5f);
        const std::string shown = fe::TextLayout::ellipsized(font_, c.text, 24.0f, c.width, true);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_GT(shown.size(), kEllipsis.size());
        EXPECT_EQ(shown.substr(shown.size() - kEllipsis.size()), kEllipsis);
        const std::string kept = shown.substr(0, shown.size() - kEllipsis.size());
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "not a start of the text";
        // The same run laid out in the same rect draws exactly what `ellipsized` says.
        const auto direct = fe::TextLayout::layout(font_, shown, 24.0f, {{0, 0}, {1e4f, 40}},
                                                   TextAlignment::MiddleLeft, true);
        EXPECT_NEAR(direct.width, r.width, 0.01f);
    }
    // Wrapping, the default, still breaks the long name into lines.
    const auto wrapped = fe::TextLayout::layout(font_, longName, 24.0f, {{0, 0}, {240, 40}},
                                                TextAlignment::MiddleLeft, true);
    EXPECT_GT(wrapped.lineCount, 1);
    EXPECT_FALSE(wrapped.cut);
}

TEST_F(TextLayoutTest, EllipsisNeverSplitsACharacterNorStripsAnAccent) {
    // Two-, three- and four-byte characters, a letter with a combining accent (e + U+0301),
    // and spaces, cut at every width from nothing to the whole.
    const std::string text =
        "Zo\xC3\xAB Re\xCC\x81my \xE2\x82\xAC\xF0\x9F\x8F\xB8 \xC3\x85sa  L\xC3\xB8kke";
    const float whole = fe::TextLayout::layout(font_, text, 20.0f, {{0, 0}, {1e4f, 40}},
                                               TextAlignment::MiddleLeft, false)
                            .width;
    std::size_t lastKept = 0;
    for (float w = 1.0f; w <= whole + 2.0f; w += 1.0f) {
        SCOPED_TRACE(w);
        const std::string shown = fe::TextLayout::ellipsized(font_, text, 20.0f, w, false);
        if (shown == text) {
            EXPECT_GE(w + 0.5f, whole - 0.5f);
            continue;
        }
        ASSERT_GE(shown.size(), kEllipsis.size());
        const std::string kept = shown.substr(0, shown.size() - kEllipsis.size());
        ASSERT_EQ(text.compare(0, kept.size(), kept), 0);
        // The cut falls on a character's first byte ...
        ASSERT_LT(kept.size(), text.size());
        EXPECT_FALSE(isContinuation(text[kept.size()]));
        // ... never just before the accent of the last letter kept ...
        EXPECT_NE(text.compare(kept.size(), 2, "\xCC\x81"), 0);
        // ... and never after a space.
        if (!kept.empty()) {
            EXPECT_NE(kept.back(), ' ');
        }
        // A wider box keeps at least as much.
        EXPECT_GE(kept.size(), lastKept);
        lastKept = kept.size();
        for (const auto& [cp, offset] : fe::TextLayout::decode(shown)) EXPECT_NE(cp, U'\uFFFD');
    }
    EXPECT_GT(lastKept, 0u);
}

TEST_F(TextLayoutTest, EllipsisCutsEachLineOnItsOwn) {
    const std::string text = "A rather long first line of text\nshort\nanother line far too long";
    const auto r =
        fe::TextLayout::layout(font_, text, 20.0f, {{0, 0}, {150, 200}}, TextAlignment::UpperLeft,
                               false, velmora::engine::TextOverflow::Ellipsis);
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_LE(r.width, 150.5f);
    // Every caret stands before a whole character of the full text, in order.
    for (std::size_t i = 0; i < r.carets.size(); ++i) {
        ASSERT_LE(r.carets[i].byteOffset, text.size());
        if (r.carets[i].byteOffset < text.size()) {
            EXPECT_FALSE(isContinuation(text[r.carets[i].byteOffset]));
        }
        if (i > 0) {
            EXPECT_GE(r.carets[i].byteOffset, r.carets[i - 1].byteOffset);
        }
    }
    // The font has the ellipsis character; a private-use one it does not.
    EXPECT_TRUE(font_.hasGlyph(U'\u2026', false));
    EXPECT_TRUE(font_.hasGlyph(U'\u2026', true));
    EXPECT_FALSE(font_.hasGlyph(U'\uE000', false));
}

TEST(TextDecode, ReadsUtf8AndReplacesBrokenBytes) {
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"abc", U"abc"},
        {"\xC3\xAB", U"\u00EB"},
        {"\xE2\x82\xAC 5", U"\u20AC 5"},
        {"\xF0\x9F\x8F\xB8", U"\U0001F3F8"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},                 // cut short at the end
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // a bad continuation byte
    };
    for (const auto& c : cases) {
        std::u32string got;
        for (const auto& [cp, offset] : fe::TextLayout::decode(c.bytes)) got += cp;
        EXPECT_EQ(got, c.expected) << c.bytes;
    }
}

TEST(UiAtlasTest, PicturesAreCopiedOnceAndAgainWhenTheyChange) {
    fe::UiAtlas atlas;
    auto flag =
        std::make_shared<velmora::engine::Texture>("flag", 8, 4, velmora::engine::Color::red());
    const auto first = atlas.place(flag);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->width, 8);
    flag->fillRect(0, 0, 2, 2, velmora::engine::Color::white());
    const auto again = atlas.place(flag);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->x, first->x);  // the same place, refreshed
    auto big =
        std::make_shared<velmora::engine::Texture>("poster", fe::UiAtlas::kLargestCopied + 1, 8);
    EXPECT_FALSE(atlas.place(big).has_value());  // drawn from its own texture instead
    // Two areas never touch: filtering at one's edge does not read the other.
    const auto a = atlas.allocate(10, 10), b = atlas.allocate(10, 10);
    ASSERT_TRUE(a && b);
    const bool apart = a->x + a->width < b->x || b->x + b->width < a->x ||
                       a->y + a->height < b->y || b->y + b->height < a->y;
    EXPECT_TRUE(apart);
}

TEST(FontAtlasTest, LoadsBothFacesAndRefusesWhatIsNoFont) {
    const std::string dir = ::testing::TempDir();
    const std::string empty = dir + "/velmora-empty.ttf", text = dir + "/velmora-text.ttf";
    std::ofstream(empty, std::ios::binary).flush();
    std::ofstream(text, std::ios::binary) << "not a font, just some words in a file\n";
    const std::string missing = dir + "/velmora-no-such-font.ttf";
    const struct {
        std::string regular, bold;
        bool loads, boldDiffers;
    } cases[] = {
        {VELMORA_FONT_PATH, boldPath(), true, true},
        {VELMORA_FONT_PATH, missing, true, false},  // bold falls back to regular
        {VELMORA_FONT_PATH, empty, true, false},
        {missing, boldPath(), false, false},
        {empty, boldPath(), false, false},
        {text, boldPath(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regular + " / " + c.bold);
        fe::UiAtlas atlas;
        fe::FontAtlas font(atlas);
        EXPECT_EQ(font.load(c.regular, c.bold), c.loads);
        EXPECT_EQ(font.loaded(), c.loads);
        if (!c.loads) {
            EXPECT_TRUE(font.glyph(U'W', false, 24).empty);  // nothing to draw, no crash
            continue;
        }
        const fe::Glyph regular = font.glyph(U'W', false, 24), bold = font.glyph(U'W', true, 24);
        EXPECT_FALSE(regular.empty);
        EXPECT_GT(regular.advance, 10.0f);
        EXPECT_EQ(bold.advance != regular.advance, c.boldDiffers);
    }
}

TEST(UiAtlasTest, GrowsByDoublingWhenAnAreaLandsAboveItsTop) {
    fe::UiAtlas atlas;
    fe::FontAtlas font(atlas);
    ASSERT_TRUE(font.load(VELMORA_FONT_PATH, boldPath()));
    const fe::Glyph before = font.glyph(U'A', false, 24);
    ASSERT_FALSE(before.empty);
    EXPECT_EQ(atlas.height(), fe::UiAtlas::kFirstHeight);
    // Strips the whole width wide, each landing above the last: the height doubles to hold
    // the highest row, never past the atlas's size, and a strip that fits nowhere is refused.
    const struct {
        int height;
        bool fits;
        int atlasHeight;
    } steps[] = {{60, true, 128},   {100, true, 256},   {200, true, 512},
                 {400, true, 1024}, {1000, true, 2048}, {400, false, 2048}};
    int lastHeight = atlas.height(), grown = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.height);
        const auto area = atlas.allocate(fe::UiAtlas::kSize - 2, s.height);
        EXPECT_EQ(area.has_value(), s.fits);
        EXPECT_EQ(atlas.height(), s.atlasHeight);
        if (atlas.height() != lastHeight) ++grown;
        lastHeight = atlas.height();
        EXPECT_EQ(atlas.generation(), grown);  // one step per growth, none otherwise
        if (!area) continue;
        // Texture coordinates follow the height: the strip's top edge at its row.
        EXPECT_LE(area->y + area->height, atlas.height());
        EXPECT_FLOAT_EQ(atlas.uv(*area).v1, static_cast<float>(area->y + area->height) /
                                                static_cast<float>(atlas.height()));
    }
    EXPECT_EQ(atlas.generation(), 4);  // 128 rows to 2048: four doublings
    // The glyph made before keeps its place, and its coordinates follow the new height.
    const fe::Glyph after = font.glyph(U'A', false, 24);
    EXPECT_EQ(after.area, before.area);
    EXPECT_FLOAT_EQ(after.uv.v0, static_cast<float>(before.area.y) / fe::UiAtlas::kSize);
    EXPECT_FLOAT_EQ(after.uv.v0 * fe::UiAtlas::kSize, before.uv.v0 * fe::UiAtlas::kFirstHeight);
    EXPECT_FLOAT_EQ(after.uv.u0, before.uv.u0);
    // The white patch stays inside its own area.
    const auto white = atlas.whiteUv();
    EXPECT_GT(white.v0, 0.0f);
    EXPECT_LT(white.v0 * fe::UiAtlas::kSize, 8.0f);
}

}  // namespace
