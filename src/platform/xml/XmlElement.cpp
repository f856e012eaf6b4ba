#include "platform/xml/XmlElement.h"

namespace platform {

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view name) const {
  std::vector<const XmlElement*> found;
  for (const auto& child : children_) {
    if (child.name_ == name) found.push_back(&child);
  }
  return found;
}

void XmlElement::AddAttribute(std::string name, std::string value) {
  attributes_.emplace_back(std::move(name), std::move(value));
}

void XmlElement::AppendText(std::string_view text) { text_.append(text); }

XmlElement& XmlElement::AddChild(std::string name) { return children_.emplace_back(std::move(name)); }

}  // namespace platform
