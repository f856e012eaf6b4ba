#include "platform/xml/XmlDocument.h"

#include <fmt/format.h>

#include <pugixml.hpp>

namespace platform {
namespace {

// Predefined entities and character references are still expanded; parse_doctype
// is left out, so a DTD never becomes part of the tree.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;

std::optional<XmlDocument> Refuse(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

// Copies `from`'s attributes, text and children into `to`; false when the
// tree nests deeper than the cap. The depth check comes first, so the
// recursion is bounded by the cap, not by the input.
bool Copy(const pugi::xml_node& from, XmlElement& to, int depth) {
  if (depth > XmlDocument::kMaxDepth) return false;
  for (const auto& attribute : from.attributes()) to.AddAttribute(attribute.name(), attribute.value());
  for (const auto& child : from.children()) {
    switch (child.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        to.AppendText(child.value());
        break;
      case pugi::node_element:
        if (!Copy(child, to.AddChild(child.name()), depth + 1)) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string* error) {
  if (text.size() > kMaxBytes) {
    return Refuse(error, fmt::format("document of {} bytes is over the cap of {}", text.size(), kMaxBytes));
  }
  // pugixml would stop at a NUL and accept what came before it.
  if (text.find('\0') != std::string_view::npos) return Refuse(error, "document holds a NUL byte");
  // Refused whole rather than skipped: a document that declares entities is not ours.
  if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<!ENTITY") != std::string_view::npos) {
    return Refuse(error, "document carries a DOCTYPE");
  }

  pugi::xml_document parsed;
  const auto result = parsed.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    return Refuse(error, fmt::format("malformed document at byte {}: {}", result.offset, result.description()));
  }
  // pugixml takes several top-level elements and CDATA beside the root (plain
  // text there it drops on its own).
  int topLevel = 0;
  for (const auto& node : parsed.children()) {
    if (node.type() == pugi::node_element) ++topLevel;
    if (node.type() == pugi::node_cdata) return Refuse(error, "document has text outside its root element");
  }
  if (topLevel != 1) return Refuse(error, fmt::format("document has {} root elements", topLevel));
  const auto top = parsed.document_element();

  XmlElement root(top.name());
  if (!Copy(top, root, 1)) {
    return Refuse(error, fmt::format("document nests deeper than {} elements", kMaxDepth));
  }
  return XmlDocument(std::move(root));
}

}  // namespace platform
