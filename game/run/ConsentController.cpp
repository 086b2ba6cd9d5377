/*
 * A stored preference key decides the path. When it exists, Awake requests the boot scene straight
 * away; otherwise nothing moves on until HandleAgree writes the key and requests the same scene
 * after a short delay. The link buttons read their addresses from the app settings and do nothing
 * when no settings instance exists.
 */
#include "game/run/ConsentController.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/model/Platform.h"
#include "game/model/Scenes.h"
#include "game/run/SystemBrowser.h"
#include "game/model/settings/AppSettings.h"

namespace Vantor {

namespace {
constexpr const char* kConsentKey = "consent_agree";
}

void ConsentController::Awake() {
    // Only the key's presence is tested, so a stored 0 would pass as well.
    if (Platform::Prefs().HasKey(kConsentKey)) {
        if (consentScreen) consentScreen->SetActive(false);
        if (loading) loading->SetActive(true);
        LoadBootScene();
    } else if (loading) {
        loading->SetActive(false);
    }
}

void ConsentController::HandleAgree() {
    Platform::Prefs().SetInt(kConsentKey, 1);
    Platform::Prefs().Flush();
    if (consentScreen) consentScreen->SetActive(false);
    if (loading) loading->SetActive(true);
    Invoke("LoadBootScene", 0.2f, [this] { LoadBootScene(); });
}

void ConsentController::HandleTermsOfUseButton() {
    if (const AppSettings* s = AppSettings::Instance()) SystemBrowser::Open(s->TermsOfUseLink);
}

void ConsentController::HandlePrivacyPolicyButton() {
    if (const AppSettings* s = AppSettings::Instance()) SystemBrowser::Open(s->PrivacyPolicyLink);
}

void ConsentController::LoadBootScene() { world().LoadScene(Scenes::BootScene); }

}  // namespace Vantor
