// AdManager: the consent flow, the cold start that hands over to the hub once
// the advertising platform has started (or after five tries), and the
// language step with the texts of the advert-not-ready popup.
#include <string>

#include "ads/AdManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "foundation/LoadingSceneController.h"
#include "foundation/SaveStore.h"

using engine::Log;

namespace {

// While isColdStart stays true, cntTry is raised before it is compared with this, so tries 1 to 4
// start the routine again and try 5 goes on to the hub. With a one-second wait in each, that is
// about five seconds.
constexpr int kColdStartTries = 5;

struct NotReadyText {
    const char* code;
    const char* message;
    const char* ok;
};
// Tested in this order; the last is every other code.
constexpr NotReadyText kNotReady[] = {
    {"kr", "아직 광고가 준비되지 않았습니다.\n잠시후 다시 시도해 주세요.", "확인"},
    {"jp", "まだ広告の準備ができていません。\nしばらくしてからもう一度お試しください。", "OK"},
    {"es", "La publicidad aún no está lista.\nIntente de nuevo después de un rato.", "Aceptar"},
    {"vi", "Quảng cáo vẫn chưa được chuẩn bị.\nMột lát nữa hãy thử lại.", "OK"},
    {"th", "โฆษณายังไม่พร้อมครับ\nกรุณาลองใหม่อีกครั้งในอีกสักครู่ค่ะ", "OK"},
    {"zh-Hant", "廣告還沒有準備好.\n請稍後再試.", "OK"},
    {"en", "The advertisement is not ready yet.\nPlease try again in a moment.", "OK"},
};

// These codes are the keys of kNotReady and also what setLanguage saves, so a code changed here
// must change in the table too. Null stands for every language without its own case.
const char* languageCode(engine::Language l) {
    switch (l) {
        case engine::Language::Korean:
            return "kr";
        case engine::Language::ChineseTraditional:
            return "zh-Hant";
        case engine::Language::Japanese:
            return "jp";
        case engine::Language::Spanish:
            return "es";
        case engine::Language::Thai:
            return "th";
        case engine::Language::Vietnamese:
            return "vi";
        default:
            return nullptr;
    }
}

}  // namespace

void AdManager::ColdStart() {
    startRoutine("fetchAd");
}

// Each try runs the consent, advert and language steps again before it waits. setAD does not wait
// here for the consent answer; the consent flow calls it again when initialisation answers.
engine::Routine AdManager::fetchAd() {
    Log::info("Loading...");
    setGDPR();
    setAD();
    setLanguage();
    co_await engine::seconds(1);
    if (isColdStart) {
        ++cntTry;
        Log::info("cntTry : " + std::to_string(cntTry));
        if (cntTry < kColdStartTries) {
            startRoutine("fetchAd");
            co_return;
        }
    }
    // Reached once isColdStart is found false or the tries have run out. Without a loading
    // controller no scene is loaded.
    if (LoadingSceneController* loading = LoadingSceneController::Instance()) loading->LoadScnee("Main");
}

void AdManager::setGDPR() {
    // The answer may come after the manager is gone, so the callback holds a Ref and looks the
    // object up again before calling it.
    engine::Ref<AdManager> self = this;
    adsdk::AdSdk::updateConsentInfo([self](std::optional<adsdk::AdError> error) {
        if (AdManager* me = self.get()) me->OnConsentInfoUpdated(error);
    });
}

// Runs the chain from consent state to form to initialize() to setAD. An error in either consent
// step, or a state that forbids requests, ends it before initialize().
void AdManager::OnConsentInfoUpdated(std::optional<adsdk::AdError> error) {
    if (error) {
        Log::error("동의 상태 확인 실패: " + error->message);
        return;
    }
    Log::info("GDPR 동의 상태 확인 완료!");
    engine::Ref<AdManager> self = this;
    adsdk::AdSdk::loadAndShowConsentFormIfRequired([self](std::optional<adsdk::AdError> formError) {
        Log::info("양식 로드 시도");
        if (formError) {
            Log::info("동의 획득 실패: " + formError->message);
            return;
        }
        if (!adsdk::AdSdk::canRequestAds()) {
            Log::info("광고 요청 불가 상태...");
            return;
        }
        // The status is not looked at: setAD runs whatever the platform reported.
        adsdk::AdSdk::initialize([self](std::optional<adsdk::InitStatus>) {
            if (AdManager* me = self.get()) me->setAD();
        });
    });
}

void AdManager::setLanguage() {
    Log::info("AdManager setLanguage() >>> " + playLang);
    const engine::Language language = engine::Engine::current().device().language();
    Log::info(engine::languageName(language));
    const char* code = languageCode(language);
    // A device set to French, for example, gets no code, so "en" is saved and the English texts
    // are shown.
    if (!code) {
        Log::info("기타");
        code = "en";
    }
    playLang = code;
    SaveStore::storeText("Language", playLang);
    SaveStore::flush();
    const NotReadyText* text = &kNotReady[std::size(kNotReady) - 1];
    for (const NotReadyText& t : kNotReady)
        if (playLang == t.code) {
            text = &t;
            break;
        }
    if (engine::Text* t = txtAlertContent.get()) t->setText(text->message);
    if (engine::Text* t = txtAlertOK.get()) t->setText(text->ok);
}
