#pragma once

namespace promo {

/// Puts this folder's process-wide values back to their start-of-app defaults.
void ResetStatics();

}  // namespace promo
