#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "menus/Privacy_PolicyUIText.h"
#include "promo/StringCipher.h"

using menus::Privacy_PolicyUIText;

namespace {

constexpr std::string_view kPassPhrase = "Fuzz4PassPhrase7";

}  // namespace

// Any file either is refused with a reason, or opens to a non-empty text within the
// cap that is exactly what the envelope holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto text = Privacy_PolicyUIText::OpenText(std::span(data, size), kPassPhrase, &error);
  if (!text) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!error.empty() || text->empty() || text->size() > promo::StringCipher::kMaxTextBytes) {
    std::abort();
  }
  const std::string resealed = promo::StringCipher::Encrypt(*text, kPassPhrase);
  const auto reopened = Privacy_PolicyUIText::OpenText(
      std::span(reinterpret_cast<const uint8_t*>(resealed.data()), resealed.size()), kPassPhrase,
      nullptr);
  if (reopened != text) std::abort();
  return 0;
}
