#pragma once

#include "platform/scene/Scene.h"
#include "promo/BrevoltAds.h"

namespace scenes {

/// The advertising facade "BrevoltAds", with the view that draws the stand-in's adverts.
promo::BrevoltAds& BuildAdsFacadePart(platform::Scene& scene, bool userConsent = true);

}  // namespace scenes
