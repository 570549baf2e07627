#include "svg_reading.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cmath>
#include <unistd.h>

namespace lw {
namespace {

constexpr auto kSvgNamespace = "http://www.w3.org/2000/svg";

// A length in pixels; nothing for a relative one (%, em), which only the viewer's window gives.
std::optional<double> pixels(QStringView text)
{
    struct Unit {
        const char* name;
        double pixels;
    };
    static constexpr Unit kUnits[] = {{"px", 1}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4},
                                      {"pt", 96.0 / 72}, {"pc", 16}};
    text = text.trimmed();
    double scale = 1;
    for (const Unit& unit : kUnits) {
        if (text.endsWith(QLatin1StringView(unit.name))) {
            scale = unit.pixels;
            text.chop(2);
            break;
        }
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value * scale;
}

std::int64_t wholePixels(double value)
{
    return value < 1e12 ? std::llround(value) : 0;
}

} // namespace

std::optional<PictureFacts> readSvgFacts(int fileDescriptor)
{
    // A copy of the descriptor: QFile closes what it was given only when told to, and reads
    // from the position the file is at, which is this request's own.
    const int own = ::dup(fileDescriptor);
    if (own < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(own, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(own);
        return std::nullopt;
    }
    file.seek(0);
    QXmlStreamReader xml(&file);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1StringView("svg")
        || xml.namespaceUri() != QLatin1StringView(kSvgNamespace))
        return std::nullopt;
    const QXmlStreamAttributes attributes = xml.attributes();
    std::optional<double> width = pixels(attributes.value("width"));
    std::optional<double> height = pixels(attributes.value("height"));
    if (!width || !height) {
        // viewBox: min-x min-y width height, separated by blanks or commas.
        const QStringList box = attributes.value("viewBox").toString().replace(',', ' ').simplified().split(' ');
        if (box.size() != 4)
            return std::nullopt;
        if (!width)
            width = pixels(box[2]);
        if (!height)
            height = pixels(box[3]);
    }
    if (!width || !height || wholePixels(*width) <= 0 || wholePixels(*height) <= 0)
        return std::nullopt;
    PictureFacts facts;
    facts.Format = "image/svg+xml";
    facts.Width = wholePixels(*width);
    facts.Height = wholePixels(*height);
    return facts;
}

} // namespace lw
