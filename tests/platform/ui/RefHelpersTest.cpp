// The steps the game takes on scene references: they act on a live target, read its own
// active flag, and do nothing at all on an empty or destroyed reference.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/RefHelpers.h"

namespace velmora::engine {
namespace {

// Checks the free helpers that act through a Ref: setShown, showing, setText and showSprite. Each
// test builds its own Engine, wraps a scene object or component in a Ref, calls the helper and
// then looks at the target itself. The last test uses this frame length to advance the engine once
// between destroying an object and using the references to it.
constexpr float kFrame = 1.0f / 60.0f;

TEST(UiRefHelpers, ShowAndAskOnALiveObject) {
    Engine engine;
    GameObject& parent = engine.scene().createObject("parent");
    GameObject& panel = engine.scene().createObject("panel", &parent);
    const Ref<GameObject> ref(&panel);

    setShown(ref, false);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(showing(ref));
    setShown(ref, false);  // again: still hidden
    EXPECT_FALSE(showing(ref));
    setShown(ref, true);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(showing(ref));

    // The object's own flag counts, not its parent's.
    parent.setActive(false);
    // The two answers differ on purpose: showing(ref) can be true for an object that a hidden
    // parent keeps off the screen.
    EXPECT_FALSE(panel.activeInHierarchy());
    EXPECT_TRUE(showing(ref));
}

TEST(UiRefHelpers, LabelsTakeTextsAndNumbers) {
    Engine engine;
    Text& label = engine.scene().createObject("label").addComponent<Text>();
    const Ref<Text> ref(&label);
    struct Case {
        // An empty optional selects the number overload of setText; a present text wins and number
        // is ignored.
        std::optional<std::string> text;
        int number;
        const char* expected;
    };
    for (const Case& c : {Case{"Player", 0, "Player"}, Case{std::nullopt, 25, "25"},
                          Case{std::nullopt, -3, "-3"}, Case{"", 0, ""}}) {
        // Tests presence, not content: the last case holds an empty string, which must clear the
        // label and not write "0".
        if (c.text)
            setText(ref, *c.text);
        else
            setText(ref, c.number);
        EXPECT_EQ(label.text, c.expected);
    }
}

TEST(UiRefHelpers, ImagesKeepTheirSpriteWhenThereIsNone) {
    Engine engine;
    Image& image = engine.scene().createObject("flag").addComponent<Image>();
    const Ref<Image> ref(&image);
    showSprite(ref, std::string("flag_3"));
    EXPECT_EQ(image.sprite, "flag_3");
    // No sprite means leave the picture as it is, not blank it.
    showSprite(ref, std::nullopt);
    EXPECT_EQ(image.sprite, "flag_3");
}

TEST(UiRefHelpers, EmptyAndDestroyedReferencesAreLeftAlone) {
    Engine engine;
    GameObject& doomed = engine.scene().createObject("doomed");
    Text& text = doomed.addComponent<Text>();
    Image& image = doomed.addComponent<Image>();
    // References are taken while the targets live. Text and Image go away with their object, so
    // after the destroy only these Refs may be used, not the C++ references.
    const Ref<GameObject> object(&doomed);
    const Ref<Text> label(&text);
    const Ref<Image> picture(&image);
    engine.scene().destroy(doomed);
    engine.advance(kFrame);

    // Each loop pairs a reference whose target is gone with one that never had a target; both must
    // behave alike.
    for (const Ref<GameObject>& ref : {object, Ref<GameObject>{}}) {
        EXPECT_NO_THROW(setShown(ref, true));
        EXPECT_FALSE(showing(ref));
    }
    for (const Ref<Text>& ref : {label, Ref<Text>{}}) {
        EXPECT_NO_THROW(setText(ref, "x"));
        EXPECT_NO_THROW(setText(ref, 1));
    }
    for (const Ref<Image>& ref : {picture, Ref<Image>{}})
        EXPECT_NO_THROW(showSprite(ref, std::string("flag_0")));
}

}  // namespace
}  // namespace velmora::engine
