#include "platform/device/ImageDecoder.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/device/SettingsFile.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// A picture whose every pixel differs, so a decoder that swaps channels or rows is caught.
Bytes Pattern(int width, int height, int channels) {
  Bytes pixels(static_cast<std::size_t>(width) * height * channels);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return pixels;
}

Bytes Png(int width, int height, int channels, const Bytes& pixels) {
  Bytes out;
  stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

Bytes Png(int width, int height, int channels = 4) {
  return Png(width, height, channels, Pattern(width, height, channels));
}

Bytes Jpeg(int width, int height, const Bytes& rgb) {
  Bytes out;
  stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb.data(), 95);
  return out;
}

void PutU32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A PNG made by hand: signature, IHDR with the given size, one IDAT of a stored (uncompressed)
// zlib block holding one 8-bit grey row, IEND; every chunk with its CRC. Lets a header claim
// any size while staying well formed.
Bytes HandMadePng(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&](const char* type, const Bytes& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutU32(out, SettingsFile::Checksum(
                    std::string_view(reinterpret_cast<const char*>(typed.data()), typed.size())));
  };
  Bytes header;
  PutU32(header, width);
  PutU32(header, height);
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, no interlace
  chunk("IHDR", header);
  // zlib header, final stored block of 2 bytes (filter 0, one grey pixel), Adler-32.
  chunk("IDAT", {0x78, 0x01, 0x01, 0x02, 0x00, 0xfd, 0xff, 0x00, 0x80, 0x00, 0x82, 0x00, 0x81});
  chunk("IEND", {});
  return out;
}

// The first Huffman table's 16 code counts all set to 255: far more codes than a table holds
// (the packaged stb_image overran its heap on such a table).
Bytes OverfullHuffmanTable(Bytes jpeg) {
  for (std::size_t i = 2; i + 21 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc4) {
      std::fill_n(jpeg.begin() + i + 5, 16, 0xff);  // after marker, length and table id
      return jpeg;
    }
  }
  ADD_FAILURE() << "no Huffman table in the generated JPEG";
  return jpeg;
}

Bytes Truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

TEST(ImageDecoderTest, DecodesPngExactlyIntoRgba) {
  const Bytes rgba = Pattern(5, 3, 4);
  const Bytes grey = Pattern(5, 3, 1);
  struct Case {
    const char* name;
    Bytes file;
    Bytes expected;
  };
  Bytes greyAsRgba;
  for (std::uint8_t value : grey) greyAsRgba.insert(greyAsRgba.end(), {value, value, value, 255});
  const std::vector<Case> cases = {
      {"rgba", Png(5, 3, 4, rgba), rgba},
      {"grey expands to opaque rgba", Png(5, 3, 1, grey), greyAsRgba},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto image = ImageDecoder::Decode(c.file, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->pixels, c.expected);
  }
}

TEST(ImageDecoderTest, DecodesJpegCloseToTheOriginal) {
  // Flat colour halves survive JPEG nearly unchanged; a swap of channels or halves does not.
  constexpr int kWidth = 32, kHeight = 16;
  const Bytes top = {20, 180, 60}, bottom = {200, 40, 90};
  Bytes rgb;
  for (int y = 0; y < kHeight; ++y) {
    const Bytes& colour = y < kHeight / 2 ? top : bottom;
    for (int x = 0; x < kWidth; ++x) rgb.insert(rgb.end(), colour.begin(), colour.end());
  }
  std::string error;
  const auto image = ImageDecoder::Decode(Jpeg(kWidth, kHeight, rgb), &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, kWidth);
  ASSERT_EQ(image->height, kHeight);
  ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
  auto expectNear = [&](int x, int y, std::initializer_list<int> colour) {
    const std::uint8_t* pixel = &image->pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    int channel = 0;
    for (int expected : colour) EXPECT_NEAR(pixel[channel++], expected, 8) << x << "," << y;
    EXPECT_EQ(pixel[3], 255);
  };
  expectNear(3, 2, {20, 180, 60});
  expectNear(28, 13, {200, 40, 90});
}

TEST(ImageDecoderTest, TakesTheLargestAllowedSide) {
  const auto image = ImageDecoder::Decode(Png(ImageDecoder::kMaxDimension, 1, 1), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, ImageDecoder::kMaxDimension);
}

TEST(ImageDecoderTest, RefusesBadInputWithAReason) {
  const Bytes png = Png(16, 16);
  const Bytes jpeg = Jpeg(16, 16, Pattern(16, 16, 3));
  Bytes oversized(ImageDecoder::kMaxInputBytes + 1, 0);
  std::copy(png.begin(), png.end(), oversized.begin());
  Bytes bmp(64, 0);
  bmp[0] = 'B', bmp[1] = 'M';
  Bytes damagedPixels = png;
  for (std::size_t i = 41; i < damagedPixels.size() - 12; ++i) damagedPixels[i] ^= 0x5a;
  struct Case {
    const char* name;
    Bytes bytes;
    std::string reasonPart;  // empty: any reason will do
  };
  const std::vector<Case> cases = {
      {"empty", {}, "not a PNG or JPEG"},
      {"garbage", Bytes(100, 0xab), "not a PNG or JPEG"},
      {"GIF, which the library knows",
       {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
       "not a PNG"},
      {"BMP, which the library knows", bmp, "not a PNG or JPEG"},
      {"over the byte cap", oversized, "larger than"},
      {"header of 100000 x 100000", HandMadePng(100000, 100000), "larger than 4096"},
      {"one side over the limit", Png(ImageDecoder::kMaxDimension + 1, 1, 1), "larger than"},
      {"zero width", HandMadePng(0, 1), ""},
      {"signature only", Truncated(png, 8), ""},
      {"PNG cut inside the header", Truncated(png, 20), ""},
      {"PNG cut inside the pixel data", Truncated(png, png.size() / 2), ""},
      {"PNG with scrambled pixel data", damagedPixels, ""},
      {"JPEG signature only", Truncated(jpeg, 3), ""},
      {"JPEG cut inside the tables", Truncated(jpeg, 120), ""},
      {"JPEG cut inside the scan", Truncated(jpeg, jpeg.size() - 20), ""},
      {"JPEG Huffman table of more than 256 codes", OverfullHuffmanTable(jpeg), "Huffman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(ImageDecoder::Decode(c.bytes, &error));
    EXPECT_FALSE(error.empty());
    if (!c.reasonPart.empty()) {
      EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
    }
  }
}

TEST(ImageDecoderTest, ATighterSideLimitHoldsForBothFormatsAndNeverRaisesTheBuiltInOne) {
  struct Case {
    const char* name;
    Bytes bytes;
    int maxDimension;
    bool decodes;
  };
  const std::vector<Case> cases = {
      {"PNG at the limit", Png(32, 8), 32, true},
      {"PNG one over", Png(33, 8), 32, false},
      {"PNG header claiming a huge size", HandMadePng(5000, 1), 32, false},
      {"JPEG at the limit", Jpeg(32, 8, Pattern(32, 8, 3)), 32, true},
      {"JPEG one over in height", Jpeg(8, 33, Pattern(8, 33, 3)), 32, false},
      {"a limit above the built-in one is the built-in one",
       Png(ImageDecoder::kMaxDimension + 1, 1, 1), ImageDecoder::kMaxDimension * 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto image = ImageDecoder::Decode(c.bytes, &error, c.maxDimension);
    EXPECT_EQ(image.has_value(), c.decodes) << error;
    if (!c.decodes) {
      EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    }
  }
}

TEST(ImageDecoderTest, HandMadePngOfOrdinarySizeDecodes) {
  // Keeps the huge-header case honest: the same bytes with a 1 x 1 header are a valid image.
  const auto image = ImageDecoder::Decode(HandMadePng(1, 1), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (Bytes{0x80, 0x80, 0x80, 255}));
}

}  // namespace
}  // namespace platform
