#pragma once

#include <functional>
#include <string>
#include <string_view>

class QXmlStreamReader;

namespace lw {

// Visits every start element of the XML text `xml`, in document order; `visit` may read the
// element's text (readElementText), which moves past its end. False when the text is not
// well-formed XML: what was visited then comes from a broken part and is not to be trusted.
bool forEachElement(const std::string& xml, const std::function<void(QXmlStreamReader&)>& visit);

// Whether the reader stands on the element `name` of the namespace `namespaceUri`.
bool isElement(const QXmlStreamReader& reader, std::string_view namespaceUri, std::string_view name);

// The element's text, its children's included, as UTF-8.
std::string elementText(QXmlStreamReader& reader);

// The attribute's value as UTF-8, empty when the element has none.
std::string attributeValue(const QXmlStreamReader& reader, std::string_view namespaceUri, std::string_view name);

// `list` with `item` after ", ", or `item` alone when `list` is empty; empty items are left out.
void appendListItem(std::string& list, const std::string& item);

} // namespace lw
