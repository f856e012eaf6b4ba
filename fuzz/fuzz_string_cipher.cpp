#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "promo/StringCipher.h"

using promo::StringCipher;

namespace {

constexpr std::string_view kPassPhrase = "Fuzz4PassPhrase7";

}  // namespace

// Any input either is refused with a reason, or opens to a text within the cap that
// seals and opens back to itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::string opened = StringCipher::Decrypt(input, kPassPhrase, &error);
  if (!error.empty()) {
    if (!opened.empty()) std::abort();
    return 0;
  }
  if (opened.size() > StringCipher::kMaxTextBytes) std::abort();
  const std::string resealed = StringCipher::Encrypt(opened, kPassPhrase, &error);
  if (resealed.empty() || StringCipher::Decrypt(resealed, kPassPhrase) != opened) std::abort();
  return 0;
}
