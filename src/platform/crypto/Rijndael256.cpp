#include "platform/crypto/Rijndael256.h"

#include <algorithm>

namespace platform {

namespace {

using Byte = std::uint8_t;
using Block = Rijndael256::Block;

// The state is column-major: byte r + 4 c is row r of column c, as the key and
// the text are laid out.
constexpr int kColumns = 8;
constexpr int kKeyWords = 8;
// Row r moves left by kShift[r] columns; these are Rijndael's offsets for eight columns.
constexpr std::array<int, 4> kShift = {0, 1, 3, 4};

constexpr Byte Times2(Byte value) {
  return static_cast<Byte>((value << 1) ^ ((value >> 7) * 0x1b));
}

// Product in GF(2^8): a fixed eight steps with no branch on the values.
constexpr Byte Multiply(Byte a, Byte b) {
  Byte product = 0;
  for (int bit = 0; bit < 8; ++bit) {
    product ^= static_cast<Byte>(a * ((b >> bit) & 1));
    a = Times2(a);
  }
  return product;
}

constexpr Byte Inverse(Byte value) {
  // value^254 is the inverse for every non-zero value and 0 for 0.
  Byte result = 1;
  Byte power = value;
  for (int exponent = 254; exponent > 0; exponent >>= 1) {
    if (exponent & 1) result = Multiply(result, power);
    power = Multiply(power, power);
  }
  return result;
}

constexpr Byte RotateLeft(Byte value, int count) {
  return static_cast<Byte>((value << count) | (value >> (8 - count)));
}

// The S-boxes are built by the compiler from their definition, so there is no
// hand-typed table to get wrong; the checks below pin them to published entries.
constexpr std::array<Byte, 256> MakeSubstitution() {
  std::array<Byte, 256> box{};
  for (int i = 0; i < 256; ++i) {
    const Byte x = Inverse(static_cast<Byte>(i));
    box[i] = static_cast<Byte>(x ^ RotateLeft(x, 1) ^ RotateLeft(x, 2) ^ RotateLeft(x, 3) ^
                               RotateLeft(x, 4) ^ 0x63);
  }
  return box;
}

constexpr std::array<Byte, 256> MakeInverse(const std::array<Byte, 256>& box) {
  std::array<Byte, 256> inverse{};
  for (int i = 0; i < 256; ++i) inverse[box[i]] = static_cast<Byte>(i);
  return inverse;
}

constexpr std::array<Byte, 256> kSub = MakeSubstitution();
constexpr std::array<Byte, 256> kInvSub = MakeInverse(kSub);
static_assert(kSub[0x00] == 0x63 && kSub[0x01] == 0x7c && kSub[0x53] == 0xed && kSub[0xff] == 0x16);
static_assert(kInvSub[0x63] == 0x00 && kInvSub[0x00] == 0x52);

void AddRoundKey(Block& state, const Block& key) {
  for (std::size_t i = 0; i < state.size(); ++i) state[i] ^= key[i];
}

void Substitute(Block& state, const std::array<Byte, 256>& box) {
  for (Byte& value : state) value = box[value];
}

void ShiftRows(Block& state, bool inverse) {
  const Block before = state;
  for (int row = 1; row < 4; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int shift = inverse ? kColumns - kShift[row] : kShift[row];
      state[row + 4 * column] = before[row + 4 * ((column + shift) % kColumns)];
    }
  }
}

// Multiplies each column by the circulant matrix with first row `m`.
void MixColumns(Block& state, const std::array<Byte, 4>& m) {
  for (int column = 0; column < kColumns; ++column) {
    Byte* c = &state[4 * column];
    const std::array<Byte, 4> a = {c[0], c[1], c[2], c[3]};
    for (int row = 0; row < 4; ++row) {
      c[row] =
          static_cast<Byte>(Multiply(a[row], m[0]) ^ Multiply(a[(row + 1) % 4], m[1]) ^
                            Multiply(a[(row + 2) % 4], m[2]) ^ Multiply(a[(row + 3) % 4], m[3]));
    }
  }
}

constexpr std::array<Byte, 4> kMix = {2, 3, 1, 1};
constexpr std::array<Byte, 4> kInvMix = {14, 11, 13, 9};

}  // namespace

Rijndael256::Rijndael256(KeyView key) {
  // Key expansion over 4-byte words: Nk = 8, so every eighth word takes the
  // rotation and round constant and every fourth after it a plain substitution.
  constexpr int kWords = kColumns * (kRounds + 1);
  std::array<Byte, 4 * kWords> words{};
  std::copy(key.begin(), key.end(), words.begin());
  Byte roundConstant = 1;
  for (int i = kKeyWords; i < kWords; ++i) {
    std::array<Byte, 4> word = {words[4 * i - 4], words[4 * i - 3], words[4 * i - 2],
                                words[4 * i - 1]};
    if (i % kKeyWords == 0) {
      word = {static_cast<Byte>(kSub[word[1]] ^ roundConstant), kSub[word[2]], kSub[word[3]],
              kSub[word[0]]};
      roundConstant = Times2(roundConstant);
    } else if (i % kKeyWords == 4) {
      for (Byte& value : word) value = kSub[value];
    }
    for (int b = 0; b < 4; ++b) words[4 * i + b] = words[4 * (i - kKeyWords) + b] ^ word[b];
  }
  for (int round = 0; round <= kRounds; ++round) {
    std::copy_n(words.begin() + round * kBlockSize, kBlockSize, roundKeys_[round].begin());
  }
  std::fill(words.begin(), words.end(), Byte{0});
}

Rijndael256::Block Rijndael256::EncryptBlock(BlockView plain) const {
  Block state;
  std::copy(plain.begin(), plain.end(), state.begin());
  AddRoundKey(state, roundKeys_[0]);
  for (int round = 1; round <= kRounds; ++round) {
    Substitute(state, kSub);
    ShiftRows(state, false);
    if (round != kRounds) MixColumns(state, kMix);
    AddRoundKey(state, roundKeys_[round]);
  }
  return state;
}

Rijndael256::Block Rijndael256::DecryptBlock(BlockView cipher) const {
  Block state;
  std::copy(cipher.begin(), cipher.end(), state.begin());
  for (int round = kRounds; round >= 1; --round) {
    AddRoundKey(state, roundKeys_[round]);
    if (round != kRounds) MixColumns(state, kInvMix);
    ShiftRows(state, true);
    Substitute(state, kInvSub);
  }
  AddRoundKey(state, roundKeys_[0]);
  return state;
}

}  // namespace platform
