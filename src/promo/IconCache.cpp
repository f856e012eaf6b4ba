/*
 * Keeps downloaded icons as files named after their package id, and turns stored or fetched bytes
 * into bitmaps. FileName guards the path: Contains, Load and Store all go through it, so a bad id
 * never reaches the file system. Decode applies one set of limits to both sources, which means
 * bytes that Store accepted meet the same rules when Load reads them back.
 */
#include "promo/IconCache.h"

#include "platform/base/Log.h"
#include "platform/device/ImageDecoder.h"
#include "platform/device/PackageId.h"
#include "platform/device/PersistentFiles.h"

namespace promo {

namespace {
// The icons sit directly in the persistent data folder, where the pre-cache and the icon
// both look for them.
constexpr std::string_view kFolder;
}  // namespace

// ".." passes the package id rule but no store has such ids, and as part of a file name it
// only invites confusion with the folder above.
std::string IconCache::FileName(std::string_view packageId) {
  // For example, "com.example.app" gives "com.example.app.png", while "com..app" gives an empty
  // string, which callers treat as a refusal.
  if (!platform::PackageId::IsValid(packageId) || packageId.find("..") != std::string_view::npos) {
    return {};
  }
  return std::string(packageId) + ".png";
}

platform::HttpRequest IconCache::Request(std::string address) {
  return {std::move(address), kMaxIconBytes, kConnectTimeout, kTotalTimeout};
}

std::optional<platform::Bitmap> IconCache::Decode(std::span<const std::uint8_t> bytes,
                                                  std::string* error) {
  // Checked before decoding, so oversized input costs no decoding work. Exactly 2,097,152 bytes
  // still pass; one more is refused.
  if (bytes.size() > kMaxIconBytes) {
    if (error) *error = "icon is larger than " + std::to_string(kMaxIconBytes) + " bytes";
    return std::nullopt;
  }
  return platform::ImageDecoder::Decode(bytes, error, kMaxIconSide);
}

bool IconCache::Contains(const platform::PersistentFiles& files, std::string_view packageId) {
  const std::string name = FileName(packageId);
  return !name.empty() && files.Exists(kFolder, name);
}

std::optional<platform::Bitmap> IconCache::Load(const platform::PersistentFiles& files,
                                                std::string_view packageId) {
  // An absent file leaves here, so a plain cache miss is neither logged nor followed by a removal.
  if (!Contains(files, packageId)) return std::nullopt;
  const std::string name = FileName(packageId);
  std::string error;
  const auto bytes = files.Read(kFolder, name, kMaxIconBytes, &error);
  // If the read failed, error still holds its reason; otherwise Decode fills it. The log line
  // below serves both cases.
  auto icon = bytes ? Decode(*bytes, &error) : std::nullopt;
  if (icon) return icon;
  platform::Log::Write("IconCache: cached " + name + " is unusable (" + error + "), removed");
  std::string removeError;
  if (!files.Remove(kFolder, name, &removeError)) {
    platform::Log::Write("IconCache: " + name + " could not be removed: " + removeError);
  }
  return std::nullopt;
}

std::optional<platform::Bitmap> IconCache::Store(const platform::PersistentFiles& files,
                                                 std::string_view packageId,
                                                 std::span<const std::uint8_t> bytes,
                                                 std::string* error) {
  const std::string name = FileName(packageId);
  if (name.empty()) {
    if (error) *error = "no valid package id";
    return std::nullopt;
  }
  // Decoding comes before writing, so a bad download cannot replace a good cached file. The
  // original bytes are written, not a re-encoded image.
  auto icon = Decode(bytes, error);
  if (!icon) return std::nullopt;
  std::string writeError;
  // A failed write is only logged and leaves the caller's error untouched, because the icon can
  // still be shown from memory.
  if (!files.Replace(kFolder, name, bytes, &writeError)) {
    platform::Log::Write("IconCache: " + name + " not cached: " + writeError);
  }
  return icon;
}

}  // namespace promo
