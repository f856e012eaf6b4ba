/*
 * Both handlers go through ShowText, which sets the opening button opposite to the text and its
 * cross button.
 */
#include "menus/privacypolicy.h"

#include "core/SceneRefs.h"

namespace menus {

void privacypolicy::OnPrivacyButtonClicked() {
  ShowText(true);
}

void privacypolicy::OnExitButtonClicked() {
  ShowText(false);
}

void privacypolicy::ShowText(bool shown) {
  core::SetActive(scrollview, shown);
  core::SetActive(crossbt, shown);
  core::SetActive(privacyButton, !shown);
}

}  // namespace menus
