// Sharing and store pages: the share text through the bridge, the plain-text share request,
// every page command's address, the promotion button's pages, refused addresses, and the
// links file's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/share/ShareModule.h"
#include "scenes/CourtConfig.h"
#include "services/ServicesFixture.h"
#include "services/ShareNetwork.h"
#include "services/SocialNetworks.h"
#include "services/StoreLinks.h"

namespace velmora::test {
namespace {

// The expected addresses are loaded from the links file of the default asset folder and not
// repeated here, so an address can change in that file while the tests still check that each
// command reaches its own entry.
class Sharing : public ServicesFixture {
protected:
    void SetUp() override {
        install(2048);
        share = engine::shareOf(engine());
        ASSERT_NE(share, nullptr);
        links = StoreLinks::load(storeLinksPath(defaultAssetDir()));
    }
    // Gives an empty text when nothing was requested, as back() on an empty list is undefined. It
    // looks at the last request only, so a command that opens nothing leaves the previous address.
    std::string lastOpened() const {
        return share->opener().requests().empty() ? "" : share->opener().requests().back().address;
    }
    // Belongs to the engine, which the base fixture destroys in TearDown, so it is not to be freed
    // or kept past a test.
    engine::ShareModule* share = nullptr;
    StoreLinks links;
};

TEST_F(Sharing, TheShareTextHasOneLineFeedAfterTheSentencesSpace) {
    gm().tornament_fun("share_us_game");
    ASSERT_EQ(share->bridge().sharedTexts().size(), 1u);
    const std::string& text = share->bridge().sharedTexts().front();
    EXPECT_EQ(text,
              std::string(SocialNetworks::kShareTitle) + "\n" + links.addresses.at("share_link"));
    // The title ends with a space and the link starts on the next line, so one line feed is
    // allowed; a second would mean one hidden in the title or the link.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_NE(text.find("link. \nhttps://"), std::string::npos);
    ASSERT_NE(SocialNetworks::pluginClass, nullptr);
    EXPECT_EQ(SocialNetworks::pluginClass->name, "com.myplugin.test.ShareClass");
    EXPECT_NE(SocialNetworks::jObject, nullptr);
}

TEST_F(Sharing, EveryPageCommandOpensItsOwnPage) {
    const struct {
        const char* command;
        const char* page;
    } cases[] = {{"rate_us_game", "store_page"}, {"more_game", "developer_page"},
                 {"promoslot1", "promoslot1"},   {"promoslot2", "promoslot2"},
                 {"promoslot3", "promoslot3"},   {"promoslot4", "promoslot4"},
                 {"promoslot5", "promoslot5"},   {"promoslot6", "promoslot6"}};
    std::set<std::string> seen;
    for (const auto& c : cases) {
        gm().tornament_fun(c.command);
        EXPECT_EQ(lastOpened(), links.addresses.at(c.page)) << c.command;
        seen.insert(lastOpened());
    }
    // Comparing with the file alone would pass if two entries held the same address; eight
    // distinct addresses for eight commands rule that out.
    EXPECT_EQ(seen.size(), std::size(cases)) << "each page is its own";
}

TEST_F(Sharing, TheMainMenuPromotionOpensThePageOfThePictureItShows) {
    // The position is the value of gamename, and the order is not numeric: 0 gives promoslot4, 2
    // gives promoslot1. promoslot3 does not appear in this table.
    const char* pages[] = {"promoslot4", "promoslot2", "promoslot1", "promoslot6", "promoslot5"};
    for (int index = 0; index < 5; ++index) {
        gm().gamename = index;
        gm().clickadsbtnmainmenu();
        EXPECT_EQ(lastOpened(), links.addresses.at(pages[index])) << index;
    }
    gm().gamename = 2;
    gm().clickadsbtnmainmenu();
    const std::string fromPicture = lastOpened();
    gm().tornament_fun("promoslot1");
    EXPECT_EQ(lastOpened(), fromPicture);
}

TEST_F(Sharing, OnlyHttpAndHttpsAddressesAreOpened) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {{"https://apps.example.com/a", true},
                 {"http://apps.example.com/a", true},
                 {"HTTPS://apps.example.com/a", true},
                 {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},
                 {"https://", false},
                 {"https://a.example.com/ ; rm -rf ~", false},
                 {"ftp://apps.example.com/a", false},
                 {"", false}};
    for (const auto& c : cases) {
        // The search covers what was logged since the last clear, so without this a refusal from
        // one row would count for the next.
        sink.clear();
        EXPECT_EQ(share->opener().open(c.address), c.opened) << c.address;
        EXPECT_EQ(sink.contains("refused to open"), !c.opened) << c.address;
    }
}

TEST_F(Sharing, ShareTextBuildsThePlainTextRequestEvenWithAnEmptyLink) {
    engine::GameObject& o = engine().scene().createObject("shareNetwork");
    auto& sharer = o.addComponent<ShareNetwork>();
    sharer.shareText();
    sharer.link = "play with me";
    sharer.shareText();
    const auto& started = share->bridge().startedRequests();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].className, "android.content.Intent");
    EXPECT_EQ(started[0].action, "android.intent.action.SEND");
    EXPECT_EQ(started[0].mimeType, "text/plain");
    ASSERT_EQ(started[0].extras.size(), 1u);
    // at() throws when the key is missing, so this demands that the extra is sent even while link
    // is still unset.
    EXPECT_EQ(started[0].extras.at("android.intent.extra.TEXT"), "");
    EXPECT_EQ(started[1].extras.at("android.intent.extra.TEXT"), "play with me");
}

TEST(StoreLinksFile, ABadFieldIsNamedWithTheFile) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {{"[]", "expected an object"},
                 {"{", "not JSON"},
                 {R"({"store_page": 3})", "store_page"},
                 {R"({"store_page": "javascript:x"})", "store_page"}};
    for (const auto& c : cases) {
        try {
            (void)StoreLinks::parse(c.text, "links.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const StoreLinksError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so the file's name must come
            // first in the message.
            EXPECT_EQ(what.rfind("links.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.named), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace velmora::test
