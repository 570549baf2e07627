/*
 * Picks selected texts out of XML in one forward pass: forEachElement() drives the reader, and its
 * callback can use the other functions to recognise elements, read them and join values.
 */
#include "xml_elements.h"

#include <QXmlStreamReader>

namespace lw {

bool forEachElement(const std::string& xml, const std::function<void(QXmlStreamReader&)>& visit)
{
    // The bytes are not copied, so xml must stay unchanged until the reader is done.
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            visit(reader);
    }
    // False for malformed or cut-off XML, though the callback has already seen the elements before
    // the error.
    return !reader.hasError();
}

bool isElement(const QXmlStreamReader& reader, std::string_view namespaceUri, std::string_view name)
{
    return reader.isStartElement()
        && reader.namespaceUri() == QLatin1StringView(namespaceUri.data(), static_cast<qsizetype>(namespaceUri.size()))
        && reader.name() == QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()));
}

std::string elementText(QXmlStreamReader& reader)
{
    // Advances the reader to the matching end tag, so forEachElement() does not visit the
    // children.
    return reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
}

std::string attributeValue(const QXmlStreamReader& reader, std::string_view namespaceUri, std::string_view name)
{
    return reader.attributes()
        .value(QLatin1StringView(namespaceUri.data(), static_cast<qsizetype>(namespaceUri.size())),
               QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())))
        .toString()
        .toStdString();
}

void appendListItem(std::string& list, const std::string& item)
{
    if (item.empty())
        return;
    if (!list.empty())
        list += ", ";
    list += item;
}

} // namespace lw
