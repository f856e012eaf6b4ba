#pragma once

namespace platform {

/// Whether the network can be reached.
class Reachability {};

}  // namespace platform
