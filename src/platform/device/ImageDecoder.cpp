#include "platform/device/ImageDecoder.h"

// libpng and libjpeg-turbo: maintained, widely fuzzed decoders that get security updates.
// (stb_image 2.27, as packaged, overflows its heap on hostile JPEG Huffman tables.)
// clang-format off
#include <png.h>
#include <stdio.h>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#ifndef JCS_EXTENSIONS
#error "the JPEG decoder needs libjpeg-turbo's RGBA output"
#endif

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xff, 0xd8, 0xff};
constexpr int kChannels = 4;
// A progressive JPEG can hold thousands of tiny scans, each a pass over the whole image.
constexpr int kMaxJpegScans = 100;
// Progressive decoding keeps every coefficient; a 4096 x 4096 colour image needs about 100 MB.
constexpr long kMaxJpegMemory = 256L * 1024 * 1024;

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& prefix) {
  return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// True when a header's size is refused, with the reason in `reason`. A plain buffer: the
// JPEG path calls this between setjmp and longjmp.
template <std::size_t N>
bool SizeRefused(std::uint64_t width, std::uint64_t height, int maxDimension, char (&reason)[N]) {
  if (width == 0 || height == 0) {
    std::snprintf(reason, N, "image has zero size");
    return true;
  }
  const auto limit = static_cast<std::uint64_t>(maxDimension);
  if (width > limit || height > limit) {
    std::snprintf(reason, N, "image is larger than %d a side", maxDimension);
    return true;
  }
  return false;
}

bool DecodePng(std::span<const std::uint8_t> bytes, int maxDimension, Bitmap& image,
               std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    error = std::string("damaged PNG: ") + png.message;
    return false;
  }
  char problem[64];
  if (SizeRefused(png.width, png.height, maxDimension, problem)) {
    png_image_free(&png);
    error = problem;
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  // Without colour information a 16-bit file is taken as sRGB, as other viewers do.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  const bool read = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr);
  if (!read) error = std::string("damaged PNG: ") + png.message;
  png_image_free(&png);
  return read;
}

// libjpeg reports errors by longjmp. Everything it touches lives in this plain struct, which
// the caller owns, so no C++ object with a destructor sits in a frame that the jump skips.
struct JpegSession {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int maxDimension;
};

[[noreturn]] void JpegFailed(j_common_ptr info) {
  auto* session = reinterpret_cast<JpegSession*>(info->client_data);
  info->err->format_message(info, session->message);
  std::longjmp(session->jump, 1);
}

// Warnings are corrupt data that libjpeg would paper over: refuse those images too.
void JpegMessage(j_common_ptr info, int level) {
  if (level < 0) JpegFailed(info);
}

void JpegProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxJpegScans) {
    auto* session = reinterpret_cast<JpegSession*>(info->client_data);
    std::snprintf(session->message, sizeof session->message, "JPEG has more than %d scans",
                  kMaxJpegScans);
    std::longjmp(session->jump, 1);
  }
}

// Returns null on success, else the reason (in session.message or a fixed text).
const char* RunJpegDecode(JpegSession* session, const std::uint8_t* data, std::size_t size,
                          Bitmap* image) {
  jpeg_decompress_struct* info = &session->info;
  info->err = jpeg_std_error(&session->errors);
  session->errors.error_exit = JpegFailed;
  session->errors.emit_message = JpegMessage;
  session->progress.progress_monitor = JpegProgress;
  if (setjmp(session->jump)) {
    jpeg_destroy_decompress(info);
    return session->message;
  }
  jpeg_create_decompress(info);
  info->client_data = session;
  info->progress = &session->progress;
  info->mem->max_memory_to_use = kMaxJpegMemory;
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  jpeg_read_header(info, TRUE);
  if (SizeRefused(info->image_width, info->image_height, session->maxDimension,
                  session->message)) {
    jpeg_destroy_decompress(info);
    return session->message;
  }
  info->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(info);
  image->width = static_cast<int>(info->output_width);
  image->height = static_cast<int>(info->output_height);
  const std::size_t stride = static_cast<std::size_t>(image->width) * kChannels;
  image->pixels.resize(stride * image->height);
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = image->pixels.data() + stride * info->output_scanline;
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  jpeg_destroy_decompress(info);
  return nullptr;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, int maxDimension, Bitmap& image,
                std::string& error) {
  JpegSession session{};
  session.maxDimension = maxDimension;
  const char* problem = RunJpegDecode(&session, bytes.data(), bytes.size(), &image);
  if (problem) error = std::string("damaged JPEG: ") + problem;
  return !problem;
}

}  // namespace

std::optional<Bitmap> ImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                           std::string* error, int maxDimension) {
  maxDimension = std::clamp(maxDimension, 1, kMaxDimension);
  std::string reason;
  Bitmap image;
  bool decoded = false;
  if (bytes.size() > kMaxInputBytes) {
    reason = "image data is larger than " + std::to_string(kMaxInputBytes) + " bytes";
  } else if (StartsWith(bytes, kPngSignature)) {
    decoded = DecodePng(bytes, maxDimension, image, reason);
  } else if (StartsWith(bytes, kJpegSignature)) {
    decoded = DecodeJpeg(bytes, maxDimension, image, reason);
  } else {
    reason = "not a PNG or JPEG image";
  }
  if (!decoded) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  }
  return image;
}

}  // namespace platform
