#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// One element of a read document, detached from the parser: its name, its
/// attributes in document order, its child elements and its own text.
class XmlElement {
 public:
  explicit XmlElement(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  /// The element's direct text (character data and CDATA), joined in order.
  const std::string& text() const { return text_; }

  /// Empty when the element has no attribute of that name, so that a missing
  /// value can be told from an empty one.
  std::optional<std::string> Attribute(std::string_view name) const;

  /// The direct children of that name, in document order.
  std::vector<const XmlElement*> Children(std::string_view name) const;
  const std::vector<XmlElement>& children() const { return children_; }

  void AddAttribute(std::string name, std::string value);
  void AppendText(std::string_view text);
  XmlElement& AddChild(std::string name);

 private:
  std::string name_;
  std::string text_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<XmlElement> children_;
};

}  // namespace platform
