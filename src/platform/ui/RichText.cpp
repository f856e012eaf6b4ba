#include "platform/ui/RichText.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>

namespace platform {

namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";

struct Token {
  enum class Kind { Text, Open, Close };
  Kind kind;
  std::string_view source;
  int size = 0;
  int partner = -1;  // the matching open or close, for tags
  bool literal = false;
};

// "<size=" digits ">" at the start of `rest`: the tag's length and its clamped
// size. Long digit strings saturate rather than overflow.
std::optional<std::pair<std::size_t, int>> ReadOpenTag(std::string_view rest) {
  if (!rest.starts_with(kOpen)) return std::nullopt;
  std::size_t at = kOpen.size();
  long long size = 0;
  const std::size_t digitsStart = at;
  while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9') {
    size = std::min<long long>(size * 10 + (rest[at] - '0'), RichText::kMaxSize + 1);
    ++at;
  }
  if (at == digitsStart || at >= rest.size() || rest[at] != '>') return std::nullopt;
  return std::pair{at + 1, RichText::ClampSize(static_cast<int>(size))};
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t textStart = 0;
  auto flushText = [&](std::size_t end) {
    if (end > textStart) {
      tokens.push_back({Token::Kind::Text, text.substr(textStart, end - textStart)});
    }
  };
  std::size_t at = text.find('<');
  while (at != std::string_view::npos) {
    const std::string_view rest = text.substr(at);
    std::size_t length = 0;
    if (rest.starts_with(kClose)) {
      flushText(at);
      length = kClose.size();
      tokens.push_back({Token::Kind::Close, rest.substr(0, length)});
    } else if (auto open = ReadOpenTag(rest)) {
      flushText(at);
      length = open->first;
      tokens.push_back({Token::Kind::Open, rest.substr(0, length), open->second});
    }
    if (length > 0) textStart = at + length;
    at = text.find('<', at + (length > 0 ? length : 1));
  }
  flushText(text.size());
  return tokens;
}

// Pairs each close with the nearest open before it; whatever is left unpaired
// is shown as written.
void MatchTags(std::vector<Token>& tokens) {
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
    Token& token = tokens[i];
    if (token.kind == Token::Kind::Open) {
      open.push_back(i);
    } else if (token.kind == Token::Kind::Close) {
      if (open.empty()) {
        token.literal = true;
        continue;
      }
      token.partner = open.back();
      tokens[open.back()].partner = i;
      open.pop_back();
    }
  }
  for (int index : open) tokens[index].literal = true;
}

void Append(std::vector<TextRun>& runs, std::string_view piece, int size) {
  if (piece.empty()) return;
  if (!runs.empty() && runs.back().size == size) {
    runs.back().text += piece;
  } else {
    runs.push_back({std::string(piece), size});
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TextRun& run) {
  return out << '{' << '"' << run.text << "\", " << run.size << '}';
}

std::vector<TextRun> RichText::Parse(std::string_view text, int baseSize) {
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);
  std::vector<int> sizes{ClampSize(baseSize)};
  std::vector<TextRun> runs;
  for (Token& token : tokens) {
    if (token.kind == Token::Kind::Open && !token.literal &&
        static_cast<int>(sizes.size()) > kMaxDepth) {
      token.literal = true;
      tokens[token.partner].literal = true;
    }
    if (token.kind == Token::Kind::Text || token.literal) {
      Append(runs, token.source, sizes.back());
    } else if (token.kind == Token::Kind::Open) {
      sizes.push_back(token.size);
    } else {
      sizes.pop_back();
    }
  }
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string shown;
  for (const TextRun& run : Parse(text, kMinSize)) shown += run.text;
  return shown;
}

}  // namespace platform
