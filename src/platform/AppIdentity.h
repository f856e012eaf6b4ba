#pragma once

namespace platform {

/// The product name, the package id and the platform the game runs on.
class AppIdentity {};

}  // namespace platform
