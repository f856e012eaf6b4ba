#pragma once

namespace platform {

/// Which apps are installed on the device.
class InstalledApps {};

}  // namespace platform
