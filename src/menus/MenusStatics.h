#pragma once

namespace menus {

/// Puts this folder's process-wide values back to their start-of-app defaults.
void ResetStatics();

}  // namespace menus
