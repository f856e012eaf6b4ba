#pragma once

#include "consent/AdsConsentFirstController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// The consent and splash screen: the controller "AdsConsentFirstController" and, on the
/// canvas "ConsentCanvas", the splash panel "UserSplash" and the two consent panels, each
/// with its image: "consentad_untickpanel" with "TickBtn", and "consenttad_tickpanel" with
/// "UntickBtn" and the agreement "ConsentOkBtn". The consent panels start hidden.
struct ConsentPart {
  consent::AdsConsentFirstController* controller = nullptr;
  platform::GameObject* splash = nullptr;
  platform::GameObject* untickPanel = nullptr;
  platform::GameObject* tickPanel = nullptr;
};

ConsentPart BuildConsentPart(platform::Scene& scene);

}  // namespace scenes
