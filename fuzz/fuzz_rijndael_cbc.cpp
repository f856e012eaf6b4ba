#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/crypto/RijndaelCbc.h"

using platform::RijndaelCbc;

namespace {

constexpr std::array<std::uint8_t, 32> kKey = {
    0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c,
    0x76, 0x2e, 0x71, 0x60, 0xf3, 0x8b, 0x4d, 0xa5, 0x6a, 0x78, 0x4d, 0x90, 0x45, 0x19, 0x0c, 0xfe};
constexpr std::array<std::uint8_t, 32> kIv = {
    0x32, 0x43, 0xf6, 0xa8, 0x88, 0x5a, 0x30, 0x8d, 0x31, 0x31, 0x98, 0xa2, 0xe0, 0x37, 0x07, 0x34,
    0x4a, 0x40, 0x93, 0x82, 0x22, 0x99, 0xf3, 0x1d, 0x00, 0x82, 0xef, 0xa9, 0x8e, 0xc4, 0xe6, 0xc8};

}  // namespace

// Any input either deciphers to a text that seals back to exactly that input, or is
// refused with a reason; and any input, taken as a text, survives sealing and opening.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const RijndaelCbc cbc(kKey);
  const std::span<const std::uint8_t> bytes(data, size);

  std::string error;
  const auto opened = cbc.Decrypt(bytes, kIv, &error);
  if (opened) {
    if (cbc.Encrypt(*opened, kIv) != RijndaelCbc::Bytes(bytes.begin(), bytes.end())) std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  const auto roundTrip = cbc.Decrypt(cbc.Encrypt(bytes, kIv), kIv);
  if (!roundTrip || *roundTrip != RijndaelCbc::Bytes(bytes.begin(), bytes.end())) std::abort();
  return 0;
}
