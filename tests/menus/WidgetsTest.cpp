// The small screen widgets: the snapping list, across and up and down, the button size
// reset and the frame-rate counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menus/FPSCounter.h"
#include "menus/gridsnap.h"
#include "menus/scaleBtn.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace velmora {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// A horizontal list of `items` cells in a view `viewWidth` wide; the grid is laid out once,
// with a cell of room at the left, so item i sits at ((i - middle) x pitch) when the
// count is odd.
struct ListWorld {
    engine::Engine engine;
    engine::LogSink log;
    engine::ScopedLogSink scopedLog{log};
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    gridsnap* snap = nullptr;

    ListWorld(int items, float cell, float spacing, float viewWidth) {
        auto& scene = engine.scene();
        view = &scene.createObject("view");
        view->addComponent<RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                                  {viewWidth, 100.0f});
        content = &scene.createObject("content", view);
        content->addComponent<RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                                     {viewWidth, 100.0f});
        grid = &content->addComponent<engine::GridLayoutGroup>();
        grid->cellSize = {cell, 80.0f};
        grid->spacing = {spacing, 0.0f};
        grid->padding = {cell, 0.0f, 0.0f, 0.0f};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
        for (int i = 0; i < items; ++i)
            scene.createObject("item" + std::to_string(i), content)
                .addComponent<RectTransform>()
                .sizeDelta = {cell, 80.0f};
        scroll = &view->addComponent<engine::ScrollRect>();
        scroll->content = content->getComponent<RectTransform>();
        scroll->vertical = false;
        scroll->inertia = false;
        snap = &content->addComponent<gridsnap>();
        engine.advance(kFrame);  // start: the content takes its width
        grid->layout();
    }

    RectTransform& rect() { return *content->getComponent<RectTransform>(); }
    float offset() { return rect().localPosition().x; }
    void placeAt(float x) { rect().anchoredPosition = {x, 0.0f}; }
    float pitch() const { return grid->cellSize.x + grid->spacing.x; }
    float scaleOf(int i) {
        return content->children()[static_cast<std::size_t>(i)]->transform().localScale().x;
    }
};

TEST(GridSnap, StartMakesRoomForEveryItemAndACellAtEachEnd) {
    ListWorld w(5, 100.0f, 20.0f, 400.0f);
    EXPECT_FLOAT_EQ(w.rect().size().x, 7.0f * 100.0f + 4.0f * 20.0f);
    EXPECT_FLOAT_EQ(w.rect().size().y, 100.0f);
}

TEST(GridSnap, ReleaseAimsAtTheNearestItemTiesToEven) {
    // 41 items of pitch 100 in a view of 400: the overhang limit is far away.
    const struct {
        float itemsOffset;
        float expectedItems;
    } cases[] = {{2.5f, 2.0f},  {3.5f, 4.0f},  {-2.5f, -2.0f},  {-3.5f, -4.0f}, {0.0f, 0.0f},
                 {0.49f, 0.0f}, {0.51f, 1.0f}, {-0.51f, -1.0f}, {7.2f, 7.0f},   {-12.8f, -13.0f}};
    for (const auto& c : cases) {
        ListWorld w(41, 100.0f, 0.0f, 400.0f);
        w.placeAt(c.itemsOffset * w.pitch());
        w.snap->touchUp();
        EXPECT_FLOAT_EQ(w.snap->target().x, c.expectedItems * w.pitch()) << c.itemsOffset;
        EXPECT_FLOAT_EQ(w.snap->target().y, 0.0f);
        EXPECT_FALSE(w.snap->resting());
    }
}

TEST(GridSnap, TargetsBeyondTheHalfOverhangAreCutWithTheSignOfTheOffset) {
    // 5 items of 100, no spacing: content 700 in a view of 400, limit 150.
    const struct {
        float offset;
        float expected;
    } cases[] = {{300.0f, 150.0f}, {-300.0f, -150.0f}, {100.0f, 100.0f}, {-140.0f, -100.0f},
                 {160.0f, 150.0f}, {-249.0f, -150.0f}, {20.0f, 0.0f}};
    for (const auto& c : cases) {
        ListWorld w(5, 100.0f, 0.0f, 400.0f);
        w.placeAt(c.offset);
        w.snap->touchUp();
        EXPECT_FLOAT_EQ(w.snap->target().x, c.expected) << c.offset;
    }
}

TEST(GridSnap, ContentNarrowerThanTheViewSnapsToZero) {
    // 3 items of 100: content 500 in a view of 800 has no overhang (the bare rule would
    // give -150, sliding the list off centre).
    for (const float offset : {0.0f, 120.0f, -220.0f}) {
        ListWorld w(3, 100.0f, 0.0f, 800.0f);
        ASSERT_FLOAT_EQ(w.rect().size().x, 500.0f);
        w.placeAt(offset);
        w.snap->touchUp();
        EXPECT_FLOAT_EQ(w.snap->target().x, 0.0f) << offset;
    }
}

TEST(GridSnap, ZeroPitchSnapsToZeroWithoutDividingByZero) {
    ListWorld w(4, 0.0f, 0.0f, 400.0f);
    w.placeAt(37.0f);
    w.snap->touchUp();
    EXPECT_FLOAT_EQ(w.snap->target().x, 0.0f);
    w.engine.advance(0.25f);  // a full blend: straight onto the target
    EXPECT_FLOAT_EQ(w.offset(), 0.0f);
    EXPECT_TRUE(w.snap->resting());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(w.scaleOf(i), 1.0f);
}

TEST(GridSnap, GlideBlendsByFourTimesTheFrameCappedAtOne) {
    {
        ListWorld w(9, 100.0f, 0.0f, 400.0f);
        w.placeAt(130.0f);
        w.snap->touchUp();  // toward 100
        w.engine.advance(0.1f);
        EXPECT_NEAR(w.offset(), 130.0f + (100.0f - 130.0f) * 0.4f, 1e-3f);
        EXPECT_FALSE(w.snap->resting());
    }
    for (const float frame : {0.25f, 0.3f}) {
        ListWorld w(9, 100.0f, 0.0f, 400.0f);
        w.placeAt(130.0f);
        w.snap->touchUp();
        w.engine.advance(frame);
        EXPECT_FLOAT_EQ(w.offset(), 100.0f) << frame;
        EXPECT_TRUE(w.snap->resting()) << frame;
    }
}

TEST(GridSnap, GlideArrivesAndRests) {
    ListWorld w(9, 100.0f, 0.0f, 400.0f);
    w.placeAt(-160.0f);
    w.snap->touchUp();
    for (int i = 0; i < 600 && !w.snap->resting(); ++i) w.engine.advance(kFrame);
    EXPECT_TRUE(w.snap->resting());
    EXPECT_FLOAT_EQ(w.offset(), -200.0f);
}

TEST(GridSnap, FingerDownStopsTheGlide) {
    ListWorld w(9, 100.0f, 0.0f, 400.0f);
    w.placeAt(130.0f);
    w.snap->touchUp();
    w.snap->touchDown();
    w.engine.advance(0.1f);
    EXPECT_FLOAT_EQ(w.offset(), 130.0f);
}

TEST(GridSnap, AFastFlingReaimsWithoutGlidingAndExactly400DoesNothing) {
    const struct {
        float speed;
        float expectedTarget;
    } cases[] = {{500.0f, 200.0f}, {-401.0f, 200.0f}, {400.0f, 0.0f}, {-400.0f, 0.0f}};
    for (const auto& c : cases) {
        ListWorld w(9, 100.0f, 0.0f, 400.0f);
        w.snap->touchUp();  // aimed at 0
        w.placeAt(230.0f);  // thrown on
        w.scroll->setVelocity({c.speed, 0.0f});
        w.engine.advance(0.1f);
        EXPECT_FLOAT_EQ(w.snap->target().x, c.expectedTarget) << c.speed;
        EXPECT_FLOAT_EQ(w.offset(), 230.0f) << c.speed;
    }
    // Once it slows below the threshold the glide takes over.
    ListWorld w(9, 100.0f, 0.0f, 400.0f);
    w.placeAt(230.0f);
    w.snap->touchUp();
    w.scroll->setVelocity({399.0f, 0.0f});
    w.engine.advance(0.1f);
    EXPECT_LT(w.offset(), 230.0f);
}

TEST(GridSnap, OnlyAnItemExactlyAtTheSnappedOffsetGrows) {
    ListWorld w(5, 100.0f, 0.0f, 400.0f);
    // Item i is at (i - 2) x 100: none of them plus 0.4 is a multiple of the pitch.
    w.placeAt(100.0f);
    w.snap->touchUp();
    w.engine.advance(0.25f);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(w.scaleOf(i), 1.0f) << i;

    // Item 1 moved so that its x plus 0.4 is exactly -100, the snapped offset's X. With the
    // content's pivot on its left edge an item's local x is its anchored x, so the test can
    // place it on the very float.
    w.rect().pivot = {0.0f, 0.5f};
    w.placeAt(100.0f);
    const float x = -100.0f - 0.4f;
    ASSERT_EQ(x + 0.4f, -100.0f);
    RectTransform& item = *w.content->children()[1]->getComponent<RectTransform>();
    item.anchoredPosition = {x, item.anchoredPosition.y};
    ASSERT_EQ(item.localPosition().x, x);
    w.engine.advance(0.1f);  // blends 0.4 of the way
    EXPECT_NEAR(w.scaleOf(1), 1.0f + 0.4f * 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(w.content->children()[1]->transform().localScale().z, 1.0f);
    w.engine.advance(0.25f);
    EXPECT_FLOAT_EQ(w.scaleOf(1), gridsnap::kEnlarged);
    EXPECT_FLOAT_EQ(w.scaleOf(2), 1.0f);
    // Missed by a little: back to normal.
    item.anchoredPosition = item.anchoredPosition + Vec2{0.01f, 0.0f};
    w.engine.advance(0.25f);
    EXPECT_FLOAT_EQ(w.scaleOf(1), 1.0f);
}

// A list that scrolls up and down: `rows` rows of three cells in a view `viewHeight` tall,
// the content centred on the view and as tall as its rows. Cells are wider than they are
// tall and the spacings differ, so a pitch taken from the wrong axis shows.
struct ColumnWorld {
    static constexpr Vec2 kCell{100.0f, 40.0f};
    static constexpr Vec2 kSpacing{0.0f, 10.0f};
    static constexpr float kRowPitch = kCell.y + kSpacing.y;

    engine::Engine engine;
    engine::LogSink log;
    engine::ScopedLogSink scopedLog{log};
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    gridsnap* snap = nullptr;

    // `startY` is where the screen placed the content before the first frame.
    ColumnWorld(int rows, float viewHeight, float startY = 0.0f) {
        auto& scene = engine.scene();
        view = &scene.createObject("view");
        view->addComponent<RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                                  {300.0f, viewHeight});
        const float height = rows * kCell.y + (rows - 1) * kSpacing.y;
        content = &scene.createObject("content", view);
        content->addComponent<RectTransform>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, startY},
                                                     {300.0f, height});
        auto& grid = content->addComponent<engine::GridLayoutGroup>();
        grid.cellSize = kCell;
        grid.spacing = kSpacing;
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        for (int i = 0; i < rows * 3; ++i)
            scene.createObject("cell" + std::to_string(i), content)
                .addComponent<RectTransform>()
                .sizeDelta = kCell;
        scroll = &view->addComponent<engine::ScrollRect>();
        scroll->content = content->getComponent<RectTransform>();
        scroll->horizontal = false;
        scroll->inertia = false;
        snap = &content->addComponent<gridsnap>();
        snap->axis = gridsnap::Axis::Vertical;
        engine.advance(kFrame);  // start
        grid.layout();
    }

    RectTransform& rect() { return *content->getComponent<RectTransform>(); }
    float offset() { return rect().localPosition().y; }
    void placeAt(float y) { rect().anchoredPosition = {0.0f, y}; }
    void settle() {
        for (int i = 0; i < 600 && !snap->resting(); ++i) engine.advance(kFrame);
    }
};

TEST(GridSnapVertical, KeepsItsHeightAndRestsWhereTheScreenPlacedIt) {
    ColumnWorld w(6, 140.0f, -65.0f);
    EXPECT_FLOAT_EQ(w.rect().size().y, 6 * 40.0f + 5 * 10.0f);
    EXPECT_FLOAT_EQ(w.rect().size().x, 300.0f);
    EXPECT_TRUE(w.snap->resting());
    EXPECT_FLOAT_EQ(w.offset(), -65.0f);
    w.engine.advance(0.5f);
    EXPECT_FLOAT_EQ(w.offset(), -65.0f);
}

TEST(GridSnapVertical, ReleasedBetweenRowsItGlidesToTheNearestRowTiesToEven) {
    // 41 rows in a view of 140: the overhang limit is far away.
    const struct {
        float rowsOffset;
        float expectedRows;
    } cases[] = {{2.5f, 2.0f},  {3.5f, 4.0f},  {-2.5f, -2.0f},  {-3.5f, -4.0f}, {0.0f, 0.0f},
                 {0.49f, 0.0f}, {0.51f, 1.0f}, {-0.51f, -1.0f}, {7.2f, 7.0f},   {-12.8f, -13.0f}};
    for (const auto& c : cases) {
        ColumnWorld w(41, 140.0f);
        w.snap->touchDown();
        w.placeAt(c.rowsOffset * ColumnWorld::kRowPitch);  // dragged there
        w.snap->touchUp();
        const float row = c.expectedRows * ColumnWorld::kRowPitch;
        EXPECT_FLOAT_EQ(w.snap->target().y, row) << c.rowsOffset;
        EXPECT_FLOAT_EQ(w.snap->target().x, 0.0f) << c.rowsOffset;
        w.settle();
        EXPECT_TRUE(w.snap->resting()) << c.rowsOffset;
        EXPECT_FLOAT_EQ(w.offset(), row) << c.rowsOffset;
        EXPECT_FLOAT_EQ(w.rect().localPosition().x, 0.0f) << c.rowsOffset;
    }
}

TEST(GridSnapVertical, TargetsBeyondTheHalfOverhangAreCutOnY) {
    // 5 rows: content 240 in a view of 140, limit 50; 2 rows fit in a view of 250, limit 0.
    const struct {
        int rows;
        float viewHeight;
        float offset;
        float expected;
    } cases[] = {{5, 140.0f, 120.0f, 50.0f}, {5, 140.0f, -120.0f, -50.0f},
                 {5, 140.0f, 40.0f, 50.0f},  {5, 140.0f, -30.0f, -50.0f},
                 {5, 140.0f, 20.0f, 0.0f},   {2, 250.0f, 60.0f, 0.0f},
                 {2, 250.0f, -30.0f, 0.0f}};
    for (const auto& c : cases) {
        ColumnWorld w(c.rows, c.viewHeight);
        w.placeAt(c.offset);
        w.snap->touchUp();
        EXPECT_FLOAT_EQ(w.snap->target().y, c.expected) << c.rows << " " << c.offset;
    }
}

TEST(GridSnapVertical, AFlingIsReadAlongTheListsOwnAxis) {
    // Thrown on to 230 with the target still at 0: a fast fling along the list re-aims at
    // the nearest row (250) without gliding; speed across the list is no fling.
    const struct {
        Vec2 velocity;
        bool reaims;
    } cases[] = {{{0.0f, 500.0f}, true},
                 {{0.0f, -401.0f}, true},
                 {{0.0f, 400.0f}, false},
                 {{900.0f, 0.0f}, false},
                 {{-900.0f, 399.0f}, false}};
    for (const auto& c : cases) {
        ColumnWorld w(41, 140.0f);
        w.snap->touchUp();  // aimed at 0
        w.placeAt(230.0f);
        w.scroll->setVelocity(c.velocity);
        w.engine.advance(0.1f);
        const float speed = std::abs(c.velocity.y);
        EXPECT_FLOAT_EQ(w.snap->target().y, c.reaims ? 250.0f : 0.0f) << c.velocity.x << speed;
        if (c.reaims || speed == 400.0f)
            EXPECT_FLOAT_EQ(w.offset(), 230.0f) << c.velocity.x << speed;
        else
            EXPECT_NEAR(w.offset(), 230.0f * 0.6f, 1e-3f) << c.velocity.x << speed;
    }
}

TEST(GridSnap, AHorizontalListTakesNoFlingFromAcrossIt) {
    ListWorld w(9, 100.0f, 0.0f, 400.0f);
    w.snap->touchUp();  // aimed at 0
    w.placeAt(230.0f);
    w.scroll->setVelocity({0.0f, 900.0f});
    w.engine.advance(0.1f);
    EXPECT_FLOAT_EQ(w.snap->target().x, 0.0f);
    EXPECT_NEAR(w.offset(), 230.0f * 0.6f, 1e-3f);
}

TEST(GridSnap, WithoutAScrollViewItLogsOnceAndDoesNothing) {
    engine::Engine engine;
    engine::LogSink log;
    engine::ScopedLogSink scoped{log};
    GameObject& o = engine.scene().createObject("bare");
    o.addComponent<RectTransform>();
    auto& snap = o.addComponent<gridsnap>();
    engine.advance(kFrame);
    engine.advance(kFrame);
    snap.touchUp();
    EXPECT_FALSE(snap.resting());  // never armed
    int lines = 0;
    for (const auto& l : log.lines())
        if (l.text.find("gridsnap") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(ScaleBtn, ResetsTheScaleEverySecondOfGameTime) {
    engine::Engine engine;
    GameObject& o = engine.scene().createObject("button");
    o.addComponent<scaleBtn>();
    const float r = scaleBtn::kRestingScale;
    engine.advance(0.1f);  // starts: the first reset 1 s later
    o.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    for (int i = 0; i < 9; ++i) engine.advance(0.1f);  // 0.9 s on
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
    engine.advance(0.15f);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, r);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, r);
    // Grown again: the next reset a second later. Frozen time waits.
    o.transform().setLocalScale({3.0f, 3.0f, 3.0f});
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 20; ++i) engine.advance(0.1f);
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 3.0f);
    engine.time().timeScale = 1.0f;
    for (int i = 0; i < 10; ++i) engine.advance(0.1f);
    EXPECT_FLOAT_EQ(o.transform().localScale().y, r);
}

struct FpsWorld {
    engine::Engine engine;
    engine::Text* text = nullptr;
    FPSCounter* counter = nullptr;
    FpsWorld() {
        GameObject& o = engine.scene().createObject("fpshower");
        text = &o.addComponent<engine::Text>();
        text->text = "as built";
        counter = &o.addComponent<FPSCounter>();
        counter->fpshower = text;
    }
};

TEST(FpsCounter, ShowsTheRateOfEachHalfSecondOfRealTime) {
    FpsWorld w;
    // Counting starts with the first frame (its start); the period ends 0.5 s later.
    w.engine.advance(0.1f);
    const float end = w.counter->fpsNextPeriod;
    EXPECT_NEAR(end, 0.6f, 1e-5f);
    int frames = 1;
    while (static_cast<float>(w.engine.time().realtimeSinceStartup + 0.1) <= end) {
        w.engine.advance(0.1f);
        ++frames;
        EXPECT_EQ(w.text->text, "as built");
    }
    w.engine.advance(0.1f);  // past the end
    ++frames;
    EXPECT_EQ(w.counter->currentFps, static_cast<int>(static_cast<float>(frames) / 0.5f));
    EXPECT_EQ(w.text->text, std::to_string(w.counter->currentFps) + " FPS");
    EXPECT_EQ(w.counter->fpsAccumulator, 0);
    EXPECT_FLOAT_EQ(w.counter->fpsNextPeriod, end + 0.5f);
}

TEST(FpsCounter, KeepsCountingWhileTheGameIsPaused) {
    FpsWorld w;
    w.engine.time().timeScale = 0.0f;
    for (int i = 0; i < 40; ++i) w.engine.advance(kFrame);
    EXPECT_GT(w.counter->currentFps, 0);
    EXPECT_NE(w.text->text, "as built");
}

TEST(FpsCounter, AfterAStallEachFrameClosesOneOverduePeriod) {
    FpsWorld w;
    for (int i = 0; i < 60; ++i) w.engine.advance(kFrame);
    ASSERT_GE(w.counter->currentFps, 59);
    // The machine stalls for 2.2 s: real time jumps past five period ends at once.
    w.engine.time().realtimeSinceStartup += 2.2;
    const float before = w.counter->fpsNextPeriod;
    w.engine.advance(kFrame);
    // The running period closes with the frames it counted, and the end moves one period on.
    EXPECT_FLOAT_EQ(w.counter->fpsNextPeriod, before + 0.5f);
    // Then one frame a period: 2 FPS for the single frame counted.
    for (int k = 2; k <= 5; ++k) {
        w.engine.advance(kFrame);
        EXPECT_EQ(w.counter->currentFps, 2) << k;
        EXPECT_EQ(w.text->text, "2 FPS");
        EXPECT_FLOAT_EQ(w.counter->fpsNextPeriod, before + 0.5f * static_cast<float>(k));
    }
    // Caught up: the period end is ahead of real time again.
    EXPECT_GT(w.counter->fpsNextPeriod, static_cast<float>(w.engine.time().realtimeSinceStartup));
}

TEST(FpsCounter, TheFormatTakesTheReadingWhereverItStands) {
    FPSCounter c;
    c.currentFps = 42;
    const struct {
        const char* format;
        const char* shown;
    } cases[] = {{"{0} FPS", "42 FPS"},
                 {"fps: {0}", "fps: 42"},
                 {"no number", "no number"},
                 {"{0}/{0}", "42/42"}};
    for (const auto& k : cases) {
        c.display = k.format;
        EXPECT_EQ(c.shownText(), k.shown) << k.format;
    }
}

TEST(FpsCounter, AZeroPeriodKeepsTheLastReadingWithOneLogLine) {
    engine::LogSink log;
    engine::ScopedLogSink scoped{log};
    FpsWorld w;
    w.counter->fpsMeasurePeriod = 0.0f;
    for (int i = 0; i < 30; ++i) w.engine.advance(kFrame);
    EXPECT_EQ(w.counter->currentFps, 0);
    EXPECT_EQ(w.text->text, "as built");
    int lines = 0;
    for (const auto& l : log.lines())
        if (l.text.find("FPSCounter") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace velmora
