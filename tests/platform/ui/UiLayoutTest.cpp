// Layout of the interface: the canvas's scale with the screen, anchored rects at several
// screen sizes, parents' scale, pixel-to-canvas conversion and the grid layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiTestSupport.h"

namespace velmora::engine {
namespace {

using testing_support::UiWorld;

// Checks where interface elements end up on screen, comparing rects in pixels whose origin is the
// bottom left. Positions and sizes are set in canvas units, and the canvas's scale factor turns
// them into pixels. Anchored rects are computed when asked for, so those tests read them right
// after setting fields; grids place their items during a frame, so the grid tests run one before
// reading any rect. Expected values are worked out by hand from a 1280x720 reference size.
void expectRect(const UiRect& actual, Vec2 min, Vec2 size, const std::string& what) {
    constexpr float kTol = 0.01f;
    EXPECT_NEAR(actual.min.x, min.x, kTol) << what;
    EXPECT_NEAR(actual.min.y, min.y, kTol) << what;
    EXPECT_NEAR(actual.size.x, size.x, kTol) << what;
    EXPECT_NEAR(actual.size.y, size.y, kTol) << what;
}

// The scale is (width / 1280)^(1 - match) * (height / 720)^match. For 2560x720 at 0.5 that is
// sqrt(2 * 1) = 1.414, where a plain average would give 1.5.
TEST(UiLayout, CanvasScaleMixesWidthAndHeightGeometrically) {
    struct Case {
        int width, height;
        float match;
        float expected;
    };
    const std::vector<Case> cases = {
        {1280, 720, 0.5f, 1.0f},
        {1920, 1080, 0.5f, 1.5f},
        {2560, 720, 0.5f, std::sqrt(2.0f)},  // twice as wide, as high: half of each
        {2560, 720, 0.0f, 2.0f},             // follows the width
        {2560, 720, 1.0f, 1.0f},             // follows the height
        {640, 720, 0.5f, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        UiWorld w(c.width, c.height);
        Canvas& canvas = *w.canvas().getComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
        // The canvas's size is in units, so units times scale must give back the screen: 2560 /
        // 1.414 is about 1810 units wide.
        EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), static_cast<float>(c.width), 1e-3f);
    }
}

// Anchors are fractions of the parent and the pivot is a fraction of the element itself. sizeDelta
// is added to the span between the anchors: the bottom bar spans 1280 units, so -40 leaves 1240,
// and its centred pivot puts the left edge at 20.
struct Placement {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// Screen rects of the same layout at the reference size, at 1.5 times it, and on a wider
// screen where the canvas is sqrt(3) pixels per unit and 1478 units wide.
TEST(UiLayout, AnchoredRectsFollowTheScreen) {
    // From (2560 / 1280) * (1080 / 720) = 3, mixed half and half, which makes the scale the square
    // root of 3.
    const float k = std::sqrt(3.0f);
    const float wideCanvasWidth = 2560.0f / k;
    struct Case {
        Placement p;
        UiRect at720, at1080, atWide;
    };
    const std::vector<Case> cases = {
        {{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {{540, 310}, {200, 100}},
         {{810, 465}, {300, 150}},
         {{1280 - 100 * k, 540 - 50 * k}, {200 * k, 100 * k}}},
        {{"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {{10, 20}, {100, 50}},
         {{15, 30}, {150, 75}},
         {{10 * k, 20 * k}, {100 * k, 50 * k}}},
        {{"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {{1170, 660}, {100, 50}},
         {{1755, 990}, {150, 75}},
         {{2560 - 110 * k, 1080 - 60 * k}, {100 * k, 50 * k}}},
        {{"bottom bar with margins", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 60}},
         {{20, 0}, {1240, 60}},
         {{30, 0}, {1860, 90}},
         {{20 * k, 0}, {(wideCanvasWidth - 40) * k, 60 * k}}},
    };
    const struct {
        int w, h;
        // A pointer to member picks which of a case's three expected rects belongs to this screen,
        // so one loop serves all sizes.
        UiRect Case::*expected;
    } screens[] = {
        {1280, 720, &Case::at720}, {1920, 1080, &Case::at1080}, {2560, 1080, &Case::atWide}};
    for (const auto& s : screens) {
        UiWorld w(s.w, s.h);
        GameObject& canvas = w.canvas();
        for (const Case& c : cases) {
            GameObject& o = w.scene().createObject(c.p.name, &canvas);
            // Filled in field by field because the bar needs different minimum and maximum
            // anchors.
            auto& rt = o.addComponent<RectTransform>();
            rt.anchorMin = c.p.anchorMin;
            rt.anchorMax = c.p.anchorMax;
            rt.pivot = c.p.pivot;
            rt.anchoredPosition = c.p.position;
            rt.sizeDelta = c.p.sizeDelta;
            expectRect(
                rt.screenRect(), (c.*s.expected).min, (c.*s.expected).size,
                std::string(c.p.name) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
        }
    }
}

TEST(UiLayout, ChildHangsOnItsParentAndTakesItsScale) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& panel = w.element(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject& corner = w.element(panel, "Corner", {0.0f, 1.0f}, {0, 0}, {50, 50}, {0.0f, 1.0f});
    RectTransform& rt = *corner.getComponent<RectTransform>();
    // The panel covers x 440..840 and y 260..460. Anchor and pivot are both the top left corner,
    // so the child's top left sits at (440, 460) and its lower edge at 410.
    expectRect(rt.screenRect(), {440, 410}, {50, 50}, "unscaled");
    // Local position is measured from the parent's pivot, here its centre: half of 400 to the left
    // and half of 200 up.
    EXPECT_NEAR(rt.localPosition().x, -200.0f, 1e-4f);
    EXPECT_NEAR(rt.localPosition().y, 100.0f, 1e-4f);

    // A parent at twice its size grows about its pivot (the screen centre), child included.
    panel.transform().setLocalScale({2, 2, 1});
    expectRect(panel.getComponent<RectTransform>()->screenRect(), {240, 160}, {800, 400},
               "scaled panel");
    // The panel's top left is now (240, 560), and the child, doubled to 100x100, hangs from it, so
    // its lower edge is at 460.
    expectRect(rt.screenRect(), {240, 460}, {100, 100}, "child of scaled panel");
    // 150 px of finger travel on a 1.5x screen under a 2x parent is 50 units of position.
    UiWorld big(1920, 1080);
    GameObject& c2 = big.canvas();
    GameObject& p2 = big.element(c2, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    p2.transform().setLocalScale({2, 2, 1});
    GameObject& child = big.element(p2, "Child", {0.5f, 0.5f}, {0, 0}, {10, 10});
    const Vec2 d = child.getComponent<RectTransform>()->screenDeltaToAnchored({150, -75});
    EXPECT_NEAR(d.x, 50.0f, 1e-4f);
    EXPECT_NEAR(d.y, -25.0f, 1e-4f);
}

TEST(UiLayout, StretchAndSetSizeKeepTheAnchors) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    GameObject& panel = w.element(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject& fill = w.scene().createObject("Fill", &panel);
    RectTransform& rt = fill.addComponent<RectTransform>();
    // Margins come in the order left, bottom, right, top: from x 440..840 and y 260..460 they
    // leave 450..810 and 280..420.
    rt.stretch(10, 20, 30, 40);
    expectRect(rt.screenRect(), {450, 280}, {360, 140}, "stretched with margins");
    // The size asked for is the final one, although the anchors still span the whole panel. The
    // difference goes into sizeDelta: 100 - 400 = -300 and 50 - 200 = -150.
    rt.setSize({100, 50});
    EXPECT_EQ(rt.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(rt.anchorMax, (Vec2{1, 1}));
    EXPECT_NEAR(rt.size().x, 100.0f, 1e-4f);
    EXPECT_NEAR(rt.size().y, 50.0f, 1e-4f);
}

class UiGrid : public ::testing::Test {
protected:
    // A 400x300 panel at the canvas's top left (screen x 0..400, y 420..720) with seven items.
    void build(GridLayoutGroup::Constraint constraint, int count) {
        GameObject& canvas = w.canvas();
        panel = &w.element(canvas, "Grid", {0, 1}, {0, 0}, {400, 300}, {0, 1});
        grid = &panel->addComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->padding.left = 4;
        grid->padding.top = 6;
        grid->constraint = constraint;
        grid->constraintCount = count;
        for (int i = 0; i < 7; ++i) {
            GameObject& item = w.scene().createObject("Item" + std::to_string(i), panel);
            // Pivots alternate so that the placement has to allow for each item's own pivot; the
            // expected cells are the same for both kinds.
            item.addComponent<RectTransform>().pivot = i % 2 ? Vec2{0.5f, 0.5f} : Vec2{0, 0};
            items.push_back(&item);
        }
    }
    // Call build first; i must be below the number of items it made.
    UiRect rectOf(int i) const {
        return items[static_cast<std::size_t>(i)]->getComponent<RectTransform>()->screenRect();
    }

    UiWorld w;
    // These point at the objects of the latest build, which belong to the world above.
    GameObject* panel = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<GameObject*> items;
};

TEST_F(UiGrid, ColumnsFollowTheConstraint) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        int columns;
    };
    const std::vector<Case> cases = {
        {GridLayoutGroup::Constraint::FixedColumnCount, 3, 3},
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 4},  // 7 items in 2 rows
        {GridLayoutGroup::Constraint::Flexible, 0, 3},       // (400 - 4 + 10) / 110 = 3.7
    };
    for (const Case& c : cases) {
        // Drops only the pointers; the earlier panel stays in the scene while build makes a new
        // one.
        items.clear();
        build(c.constraint, c.count);
        EXPECT_EQ(grid->columnCount(), c.columns) << static_cast<int>(c.constraint);
    }
}

TEST_F(UiGrid, PlacesCellsRowByRowFromTheTopLeftAndSkipsHiddenItems) {
    build(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    // The grid writes item positions during a frame, so the rects are read only after it.
    w.frame();
    // Cell (col, row): x = 4 + 110 col, top = 720 - 6 - 55 row; whatever the item's pivot.
    auto cell = [](int col, int row) {
        // Returns the bottom left corner, hence the final -50 for the cell's height: cell(0, 0) is
        // (4, 664) and cell(2, 1) is (224, 609).
        return Vec2{4.0f + 110.0f * col, 720.0f - 6.0f - 55.0f * row - 50.0f};
    };
    const struct {
        int item, col, row;
    } expected[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 0, 1}, {5, 2, 1}, {6, 0, 2}};
    for (const auto& e : expected)
        expectRect(rectOf(e.item), cell(e.col, e.row), {100, 50}, "item " + std::to_string(e.item));
    EXPECT_NEAR(grid->preferredSize().x, 4 + 3 * 100 + 2 * 10, 1e-4f);
    // Seven items in three columns take three rows, with two gaps between them: 6 + 150 + 10 =
    // 166.
    EXPECT_NEAR(grid->preferredSize().y, 6 + 3 * 50 + 2 * 5, 1e-4f);

    items[1]->setActive(false);
    // A frame is needed again for the remaining items to close up: the first row becomes 0, 2, 3
    // and the second starts with 4.
    w.frame();
    expectRect(rectOf(2), cell(1, 0), {100, 50}, "item 2 moves into the hidden item's cell");
    expectRect(rectOf(4), cell(0, 1), {100, 50}, "item 4 starts the second row");
}

// Frames with no grid shown skip the grids until something changes: a grid shown later, by
// showing its panel, enabling it or adding it, follows its settings again from then on.
TEST(UiGridShown, AGridShownAfterFramesWithNoneFollowsItsSettings) {
    enum class Shown { PanelShown, GridEnabled, GridAdded };
    for (const Shown how : {Shown::PanelShown, Shown::GridEnabled, Shown::GridAdded}) {
        UiWorld w;
        GameObject& canvas = w.canvas();
        GameObject& panel = w.element(canvas, "Grid", {0, 1}, {0, 0}, {400, 300}, {0, 1});
        std::vector<RectTransform*> items;
        for (int i = 0; i < 2; ++i) {
            GameObject& item = w.scene().createObject("Item" + std::to_string(i), &panel);
            items.push_back(&item.addComponent<RectTransform>());
        }
        GridLayoutGroup* grid = nullptr;
        // Shared by all three ways, called either before the idle frames or after them, so the
        // grid's settings are the same each time.
        const auto addGrid = [&] {
            grid = &panel.addComponent<GridLayoutGroup>();
            grid->cellSize = {100, 50};
            grid->spacing = {10, 5};
        };
        if (how != Shown::GridAdded) addGrid();
        if (how == Shown::PanelShown) panel.setActive(false);
        // Needs the grid added just above, so this order matters.
        if (how == Shown::GridEnabled) grid->setEnabled(false);
        // Several frames without a shown grid bring about the idle state that the next change has
        // to end.
        w.frame(3);

        if (how == Shown::PanelShown) panel.setActive(true);
        if (how == Shown::GridEnabled) grid->setEnabled(true);
        if (how == Shown::GridAdded) addGrid();
        // Uses up the change that showed the grid, so the following frame has only the new spacing
        // to react to.
        w.frame();
        // A setting changed while nothing else does is taken up by the frame's layout alone.
        grid->spacing = {20, 5};
        w.frame();
        // Neighbouring items are a cell plus a spacing apart: 100 + 20 = 120. A grid still skipped
        // would leave the earlier 110.
        EXPECT_NEAR(items[1]->screenRect().min.x - items[0]->screenRect().min.x, 120.0f, 0.01f)
            << static_cast<int>(how);
    }
}

}  // namespace
}  // namespace velmora::engine
