#pragma once

namespace bulletcam {

/// The bullet-follow mode shared by the rifle, the bullet's rays and the
/// camera presets.
class follow {
 public:
  /// The bullet camera follows this shot.
  static inline bool followChk = false;
};

}  // namespace bulletcam
