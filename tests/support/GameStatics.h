#pragma once

namespace testing_support {

/// Puts every process-wide game value back to its start-of-app default, so
/// that each test starts as a fresh run of the app does.
void ResetGameStatics();

}  // namespace testing_support
