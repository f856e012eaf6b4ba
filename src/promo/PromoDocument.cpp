/*
 * Turns the XML tree into plain structs. Parse walks the IDs elements and hands each to ParseIds,
 * which lets ParseCount fix how many numbered attributes to look up and PackageIdOf derive an id
 * from each address. A refused value does not stop the parse: Problem logs it and adds it to the
 * object being filled, which is why the helpers are instance members.
 */
#include "promo/PromoDocument.h"

#include <charconv>

#include "platform/base/Log.h"
#include "platform/device/PackageId.h"

namespace promo {
namespace {

// Document text in a log line is cut short: it comes from outside.
std::string Quoted(std::string_view value) {
  constexpr std::size_t kShown = 64;
  if (value.size() <= kShown) return "\"" + std::string(value) + "\"";
  return "\"" + std::string(value.substr(0, kShown)) + "...\"";
}

}  // namespace

PromoDocument PromoDocument::Parse(const platform::XmlDocument& document) {
  PromoDocument parsed;
  int index = 0;
  // The index is raised before use, so problem lines count the elements from 1.
  for (const auto* element : document.root().Children("IDs")) parsed.ids.push_back(parsed.ParseIds(*element, ++index));
  return parsed;
}

std::string PromoDocument::PackageIdOf(std::string_view address) {
  // For "icons/com.a.b.png" the name is "com.a.b.png" and the cut at its last dot gives "com.a.b".
  // An address without a slash is taken whole.
  const auto slash = address.rfind('/');
  const auto name = slash == std::string_view::npos ? address : address.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  const auto id = name.substr(0, dot);
  return platform::PackageId::IsValid(id) ? std::string(id) : std::string();
}

PromoDocument::Ids PromoDocument::ParseIds(const platform::XmlElement& element, int index) {
  Ids ids;
  ids.nativePopupCount = ParseCount(element, index);
  // With a count of 3 and no Package2, packages holds numbers 1 and 3 and missingPackages holds 2.
  // A missing attribute is not reported as a problem.
  for (int i = 1; i <= ids.nativePopupCount; ++i) {
    const auto name = "Package" + std::to_string(i);
    const auto address = element.Attribute(name);
    if (!address) {
      ids.missingPackages.push_back(i);
      continue;
    }
    auto id = PackageIdOf(*address);
    if (id.empty()) {
      Problem("IDs " + std::to_string(index) + ": " + name + " " + Quoted(*address) +
              " names no valid package id (letters, digits, '.' and '_', at most 255), dropped");
      continue;
    }
    ids.packages.push_back({*address, std::move(id), i});
  }
  ids.DN = element.Attribute("DN");
  ids.UR = element.Attribute("UR");
  ids.AUR = element.Attribute("AUR");
  return ids;
}

int PromoDocument::ParseCount(const platform::XmlElement& element, int index) {
  const auto text = element.Attribute("NativePopupCount");
  if (!text) return 0;
  const auto where = "IDs " + std::to_string(index) + ": NativePopupCount " + Quoted(*text);
  // Digits only: no sign, no spaces, no trailing text.
  const bool digits = !text->empty() && text->find_first_not_of("0123456789") == std::string::npos;
  long long count = 0;
  const auto [end, failure] = std::from_chars(text->data(), text->data() + text->size(), count);
  // from_chars reads "12a" as 12 and accepts "-5", so the digits test has to refuse both. It also
  // comes before the range test: a digit string too long for long long passes here and is capped
  // below, as 65 is to 64.
  if (!digits || failure == std::errc::invalid_argument) {
    Problem(where + " is not a count of 0 or more, taken as 0");
    return 0;
  }
  if (failure == std::errc::result_out_of_range || count > kMaxPopupCount) {
    Problem(where + " is over " + std::to_string(kMaxPopupCount) + ", capped");
    return kMaxPopupCount;
  }
  return static_cast<int>(count);
}

void PromoDocument::Problem(std::string line) {
  platform::Log::Write("PromoDocument: " + line);
  problems.push_back(std::move(line));
}

}  // namespace promo
