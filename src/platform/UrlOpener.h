#pragma once

namespace platform {

/// Opens web and store addresses.
class UrlOpener {};

}  // namespace platform
