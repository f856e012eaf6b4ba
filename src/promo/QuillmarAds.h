#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace platform {
class InstalledApps;
}

namespace promo {

class NetworkHandler;

/// The promotion state shared for the whole run: the document last accepted, the
/// promotion list built from it and the stage addresses.
class QuillmarAds {
 public:
  /// The deciphered document text last taken.
  static inline std::string dataObj;
  /// A document was accepted for parsing in this stage.
  static inline bool isDataRead = false;
  /// The document last parsed; a text that does not parse leaves it in place.
  static inline std::optional<platform::XmlDocument> xmlObj;
  /// Icon addresses of the promoted apps that are not installed, in document order.
  static inline std::vector<std::string> arlist;
  /// The global-stage and account-stage addresses.
  static inline std::string UR;
  static inline std::string AUR;
  /// 0 waiting, 1 no data (a failure or no network), 2 a reply was taken.
  static inline int isadIDS_loadcounter = 0;
  /// Set when the network was unreachable at configuration.
  static inline bool HaltEverything = false;

  /// Halts with no data when the network is unreachable; otherwise sends the
  /// handler's request for the loader's stage.
  static void setConfig(bool debugMode, std::string appName, std::string bundleVersion,
                        NetworkHandler& handler);
  /// A stage's result: its enveloped reply, or nullopt for a failure. A reply that does
  /// not decipher or is not a promotion document counts as a failure, so the list and
  /// the stored addresses stay.
  static void init(const std::optional<std::string>& data, std::string_view passPhrase,
                   const platform::InstalledApps& installed);
  /// Takes a deciphered reply unless one was taken in this stage already.
  static void setDataObj(std::string text, const platform::InstalledApps& installed);
  /// Takes the deciphered local file, whatever was taken before. False when no
  /// document could be parsed.
  static bool temp_parsingxml(std::string text, const platform::InstalledApps& installed);

  /// Loads `dataObj` into `xmlObj`; on an error logs it and keeps the previous root.
  /// False when there is no root to parse.
  static bool ParseJson();
  /// Applies each `IDs` element of `xmlObj` in order: the list, the addresses, the stage.
  static void getIDs(const platform::InstalledApps& installed);

 private:
  static std::optional<platform::XmlDocument> LoadDocument(std::string_view text);
  static void Fail(std::string_view why);
};

}  // namespace promo
