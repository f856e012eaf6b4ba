#pragma once

namespace scenes {

/// Puts every process-wide game value back to its start-of-app default, as
/// a fresh run of the app has them.
void ResetGameStatics();

}  // namespace scenes
