// Every text the game can show draws with real glyphs: the object tree's dump
// counts, for each text shown, the characters no face can draw, and that count
// is 0 for the advert-not-ready popup in each of the game's languages and for
// every screen and panel of the English and the Korean game.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "ads/AdManager.h"
#include "desktop/FontLibrary.h"
#include "desktop/ObjectQueries.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/ui/Button.h"
#include "house/HouseMng.h"
#include "hub/DispatchMng.h"
#include "hub/MainManager.h"
#include "story/DialogueSystem.h"
#include "support/ScreenTour.h"

namespace desktop {
namespace {

using engine::Json;

// Each text node of the dump under `node` (itself included): its path and the node.
void eachText(const Json& node, const std::string& path,
              const std::function<void(const std::string&, const Json&)>& f) {
    // The path grows on the way down, as in "Canvas/Ok"; a start node called with an empty path
    // contributes just its own name.
    const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
    if (node.contains("text")) f(here, node);
    if (node.contains("children"))
        for (const Json& c : node["children"])
            eachText(c, here, f);
}

// Searches depth first, the node itself before its children, so with duplicate names the first in
// tree order wins. The result points into the tree passed in and is valid only as long as that
// tree; null means no such name.
const Json* findNode(const Json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const Json& c : node["children"])
            if (const Json* hit = findNode(c, name)) return hit;
    return nullptr;
}

TEST(EveryLanguageDrawn, TheNotReadyPopupOfEachLanguageHasNoMissingGlyph) {
    struct Case {
        const char* language;
        const char* message;
        const char* ok;
    };
    const Case cases[] = {
        {"ko", "아직 광고가 준비되지 않았습니다.\n잠시후 다시 시도해 주세요.", "확인"},
        {"ja", "まだ広告の準備ができていません。\nしばらくしてからもう一度お試しください。", "OK"},
        {"es", "La publicidad aún no está lista.\nIntente de nuevo después de un rato.", "Aceptar"},
        {"vi", "Quảng cáo vẫn chưa được chuẩn bị.\nMột lát nữa hãy thử lại.", "OK"},
        {"th", "โฆษณายังไม่พร้อมครับ\nกรุณาลองใหม่อีกครั้งในอีกสักครู่ค่ะ", "OK"},
        {"zh-Hant", "廣告還沒有準備好.\n請稍後再試.", "OK"},
        {"en", "The advertisement is not ready yet.\nPlease try again in a moment.", "OK"},
    };
    // One game object serves all the languages and is launched anew for each case with that case's
    // options.
    HeadlessGame game("glyphs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Options o = HeadlessGame::options();
        o.adsConsent = true;
        o.noAds = true;
        o.language = engine::languageFromCode(c.language);
        // Stops at a code the engine does not know, before the empty result could be used as a
        // language.
        ASSERT_TRUE(o.language);
        FrontEnd& front = game.launch(o);
        ASSERT_TRUE(front.runFrames(180));
        // The consent form comes up first and is accepted through its button's own listeners, with
        // no pointer involved.
        engine::GameObject* accept = front.engine().find("SampleConsentForm/btnAccept");
        ASSERT_NE(accept, nullptr);
        accept->getComponent<engine::Button>()->onClick.invoke();
        ASSERT_TRUE(front.runFrames(60));
        AdManager* ads = AdManager::instance();
        ASSERT_NE(ads, nullptr);
        // Shown directly, so the test does not depend on an advert request failing; the two frames
        // after it let the popup settle before the dump.
        ads->PopupCantShowAD->setActive(true);
        ASSERT_TRUE(front.runFrames(2));

        // The fonts are handed over so that the dump can count, for each shown text, the
        // characters they lack.
        const Json tree = dumpTree(front.engine(), &front.fonts());
        const Json* popup = nullptr;
        // The assignment inside the condition is intended: the search ends at the first root that
        // holds the popup.
        for (const Json& root : tree["objects"])
            if ((popup = findNode(root, "PopupCantShowAD"))) break;
        ASSERT_NE(popup, nullptr);
        std::set<std::string> texts;
        eachText(*popup, "", [&](const std::string& path, const Json& n) {
            if (!n.contains("missingGlyphs")) return;  // not shown
            texts.insert(n["text"].get<std::string>());
            EXPECT_EQ(n["missingGlyphs"].get<int>(), 0)
                << path << " = \"" << n["text"].get<std::string>() << "\"";
        });
        // Without these two checks a popup that showed nothing, or the wrong language, would pass,
        // since no text means no missing glyph.
        EXPECT_TRUE(texts.count(c.message)) << "the message is not shown";
        EXPECT_TRUE(texts.count(c.ok)) << "the button label is not shown";
    }
}

// Walks the game's screens through ScreenTour and checks the glyphs of the whole object tree at
// each stop; the counters show at the end that the walk really saw texts.
class ToursDrawn : public testing_support::ScreenTour {
  protected:
    void SetUp() override {
        std::string message;
        // A failure here is fatal, so no tour runs with fonts that did not open.
        ASSERT_TRUE(fonts_.open(message)) << message;
    }

    void onScreen(const std::string& trail) override {
        textsShown();  // keeps the names of what was shown
        // Uses the fixture's own fonts, opened in SetUp.
        const Json tree = dumpTree(engine(), &fonts_);
        for (const Json& root : tree["objects"])
            eachText(root, "", [&](const std::string& path, const Json& n) {
                if (!n.contains("missingGlyphs")) return;
                // Counted after the test for shown texts, so hidden ones do not help to reach the
                // minimum the tests ask for.
                ++checked_;
                const int missing = n["missingGlyphs"].get<int>();
                const std::string text = n["text"].get<std::string>();
                for (char32_t c : engine::utf8::decode(text))
                    if (c >= 0xAC00 && c <= 0xD7A3) {
                        ++korean_;
                        break;
                    }
                // A text met on many screens is reported only the first time, with the trail that
                // led there. The order matters: texts without a missing glyph never enter the set.
                if (missing != 0 && reported_.insert(path + "\n" + text).second)
                    ADD_FAILURE() << trail << "\n  " << path << " = \"" << text << "\": " << missing
                                  << " characters without a glyph";
            });
    }

    FontLibrary fonts_;
    std::set<std::string> reported_;
    size_t checked_ = 0;
    size_t korean_ = 0;  // texts with Hangul among them
};

TEST_F(ToursDrawn, EveryTextOfTheEnglishGameHasItsGlyphs) {
    tour(standardSaves());
    // Guards against a tour that ends early and passes because it had little to check.
    EXPECT_GT(checked_, 1000u);
    EXPECT_TRUE(shown.count("PopupCantShowAD"));
}

TEST_F(ToursDrawn, EveryTextOfTheKoreanGameHasItsGlyphs) {
    language = engine::Language::Korean;
    // Nothing in the game turns its labels Korean: each start does it, as a
    // Korean hub would.
    afterLoad = [] {
        // The managers belong to different scenes, so after a given load some of them may be
        // absent; each is tested for null before its labels are switched.
        if (MainManager* hub = MainManager::Instance.get()) {
            hub->langNum = 1;
            hub->SetLanguage(1);
        }
        if (HouseMng* house = HouseMng::Instance.get()) {
            house->langNum = 1;
            house->SetLanguage(1);
        }
        if (DispatchMng* board = DispatchMng::instance()) board->SetLanguage(1);
        if (DialogueSystem* story = DialogueSystem::instance()) story->langNum = 1;
    };
    tour(standardSaves());
    EXPECT_GT(checked_, 1000u);
    EXPECT_TRUE(shown.count("DispatchPanel"));
    EXPECT_TRUE(shown.count("CanvasHouse"));
    // The labels did turn Korean.
    EXPECT_GT(korean_, checked_ / 10);
}

}  // namespace
}  // namespace desktop
