/*
 * Keeps, for each font face, the character each drawn glyph stands for, and uses this to correct
 * the character maps of the finished PDF. noteGlyphs and noteShaped find the face with faceOf and
 * number its glyphs through add in order of first use; these numbers must agree with the writer's
 * codes, so glyphs have to be noted in the order they are drawn. At the end updateFor reads the
 * last part of the file and returns an update to append, which replaces the maps that differ.
 */
#include "print/pdf_text_map.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace lw {
namespace {

// The caller makes sure that two bytes are left at this position. The casts keep bytes from 0x80
// up from being sign-extended.
std::uint16_t big16(const QByteArray& data, qsizetype at)
{
    return static_cast<std::uint16_t>((static_cast<unsigned char>(data[at]) << 8) | static_cast<unsigned char>(data[at + 1]));
}

// The font's PostScript name (name 6 of its naming table), the name the PDF gives the font.
std::string postscriptNameOf(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    if (table.size() >= 6) {
        const int count = big16(table, 2);
        const int strings = big16(table, 4);
        // Record i ends at byte 6 + 12 * (i + 1), so a table shorter than its count claims is read
        // just as far as it has whole records.
        for (int i = 0; i < count && 6 + 12 * (i + 1) <= table.size(); ++i) {
            const qsizetype record = 6 + 12 * i;
            const int platform = big16(table, record);
            const int nameId = big16(table, record + 6);
            const int length = big16(table, record + 8);
            const qsizetype offset = strings + big16(table, record + 10);
            if (nameId != 6 || offset + length > table.size())
                continue;
            std::string name;
            // These platforms store two bytes a character, of which the low seven bits are kept;
            // the others are taken byte for byte.
            if (platform == 3 || platform == 0) {
                for (int k = 0; k + 1 < length; k += 2)
                    name += static_cast<char>(big16(table, offset + k) & 0x7F);
            } else {
                name.assign(table.constData() + offset, static_cast<std::size_t>(length));
            }
            if (!name.empty())
                return name;
        }
    }
    // Without a usable name record the family name without its blanks stands in: "Noto Sans"
    // becomes "NotoSans".
    std::string name = font.familyName().toStdString();
    std::erase(name, ' ');
    return name;
}

std::string utf16Hex(const std::u32string& text)
{
    std::string hex;
    char buffer[8];
    const auto unit = [&](unsigned value) {
        std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
        hex += buffer;
    };
    for (const char32_t c : text) {
        // Characters beyond four hex digits become a surrogate pair: for U+1F600 the rest is
        // 0xF600, which gives D83D and DE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return hex;
}

// Skips blanks but not line ends, and gives nothing where no digit follows, so stoul is not called
// on text it would throw on.
std::optional<unsigned long> numberAfter(const std::string& text, std::size_t at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    if (at >= text.size() || text[at] < '0' || text[at] > '9')
        return std::nullopt;
    return std::stoul(text.substr(at, 12));
}

// The entries of a character map as the writer makes it: code -> UTF-16 as hex digits.
std::map<unsigned, std::string> readCharacterMap(const std::string& cmap)
{
    std::map<unsigned, std::string> entries;
    // Moves the position past the closing bracket, so that calls in a row read one value after the
    // other; on failure the position stays.
    const auto hexAt = [&](std::size_t& at) -> std::optional<std::string> {
        const std::size_t open = cmap.find('<', at);
        if (open == std::string::npos)
            return std::nullopt;
        const std::size_t close = cmap.find('>', open);
        if (close == std::string::npos)
            return std::nullopt;
        at = close + 1;
        return cmap.substr(open + 1, close - open - 1);
    };
    std::size_t at = 0;
    while ((at = cmap.find("beginbfrange", at)) != std::string::npos) {
        const std::size_t end = cmap.find("endbfrange", at);
        if (end == std::string::npos)
            break;
        std::size_t line = cmap.find('\n', at);
        while (line != std::string::npos && line < end) {
            std::size_t pos = line + 1;
            const std::size_t next = cmap.find('\n', pos);
            // The line after the last entry is the one that holds "endbfrange".
            if (pos >= end)
                break;
            const auto first = hexAt(pos);
            const auto last = hexAt(pos);
            if (!first || !last)
                break;
            const unsigned from = static_cast<unsigned>(std::stoul(*first, nullptr, 16));
            const unsigned to = static_cast<unsigned>(std::stoul(*last, nullptr, 16));
            // A range has two forms. With a bracket on the same line each code has its own value:
            // <0001> <0002> [<0041> <0062>] maps 1 to 0041 and 2 to 0062.
            const std::size_t bracket = cmap.find('[', pos);
            if (bracket != std::string::npos && bracket < next) {
                for (unsigned code = from; code <= to; ++code) {
                    if (const auto value = hexAt(pos))
                        entries[code] = *value;
                }
            } else if (const auto value = hexAt(pos)) {
                // With a single value the codes count up from it: <0005> <0007> <0041> maps 5 to
                // 0041, 6 to 0042 and 7 to 0043.
                const unsigned base = static_cast<unsigned>(std::stoul(*value, nullptr, 16));
                for (unsigned code = from; code <= to; ++code) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "%04X", (base + code - from) & 0xFFFF);
                    entries[code] = buffer;
                }
            }
            line = next;
        }
        at = end;
    }
    return entries;
}

std::string characterMap(const std::map<unsigned, std::string>& entries)
{
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    auto entry = entries.begin();
    while (entry != entries.end()) {
        std::string block;
        int count = 0;
        // A block holds at most 100 entries, the limit for such a block in a character map, so 250
        // entries make blocks of 100, 100 and 50. The text is gathered first because the count is
        // written ahead of it.
        for (; entry != entries.end() && count < 100; ++entry, ++count) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", entry->first & 0xFFFF);
            block += std::string("<") + code + "> <" + entry->second + ">\n";
        }
        out += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

} // namespace

// Looks the face up by a key of family, style and weight, and on a new key by PostScript name, so
// several keys can lead to one face. The pointer leads into faces_, which a later call may extend;
// callers fetch it again for each run instead of keeping it.
PdfTextMap::Face* PdfTextMap::faceOf(const QRawFont& font)
{
    // Characters no face has are drawn as boxes by an engine with no font behind it: no
    // font of the file holds them.
    if (!font.isValid() || font.fontTable("head").isEmpty())
        return nullptr;
    const std::string key = font.familyName().toStdString() + '\n' + font.styleName().toStdString() + '\n' +
        std::to_string(font.weight()) + '\n' + std::to_string(static_cast<int>(font.style()));
    const auto known = faceByKey_.find(key);
    if (known != faceByKey_.end())
        return &faces_[known->second];
    // The writer keeps one set of glyphs a face file, whatever style it is drawn in (a bold
    // made up from the regular face is the regular face's): faces are told apart by name.
    std::string name = postscriptNameOf(font);
    const auto same = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.postscriptName == name; });
    if (same != faces_.end()) {
        faceByKey_.emplace(key, static_cast<std::size_t>(same - faces_.begin()));
        return &*same;
    }
    Face face;
    face.postscriptName = std::move(name);
    face.textOfCid.push_back(0); // the writer numbers the missing glyph first
    faceByKey_.emplace(key, faces_.size());
    faces_.push_back(std::move(face));
    return &faces_.back();
}

// Gives a glyph the next number when it is first seen: on a new face glyphs 36, 68, 36 get 1, 2
// and again 1. The table grows at least twofold, here to 37 and then 74 places.
void PdfTextMap::add(Face& face, quint32 glyph, char32_t character)
{
    if (glyph == 0)
        return; // the missing glyph is numbered first, standing for nothing
    if (glyph >= face.cidOf.size())
        face.cidOf.resize(std::max<std::size_t>(glyph + 1, 2 * face.cidOf.size()), 0);
    std::uint32_t& cid = face.cidOf[glyph];
    // Number 0 belongs to the missing glyph, so in cidOf it can mean "not numbered yet".
    if (cid == 0) {
        cid = static_cast<std::uint32_t>(face.textOfCid.size());
        face.textOfCid.push_back(character);
    } else if (face.textOfCid[cid] == 0) {
        // A glyph first noted without a character took its number then; the first character known
        // for it is filled in here and later ones do not replace it.
        face.textOfCid[cid] = character;
    }
}

void PdfTextMap::noteGlyphs(const QRawFont& font, const QList<quint32>& glyphs, const std::u32string& characters)
{
    Face* face = faceOf(font);
    if (!face)
        return;
    // Glyphs beyond the end of the characters are still added, with 0, because leaving them out
    // would shift the numbers of those that follow.
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        add(*face, glyphs[i], static_cast<std::size_t>(i) < characters.size() ? characters[static_cast<std::size_t>(i)] : 0);
}

void PdfTextMap::noteShaped(const QGlyphRun& run, const QString& text)
{
    const QRawFont font = run.rawFont();
    Face* face = faceOf(font);
    if (!face)
        return;
    // The font's own glyph for each character of the text, one a character.
    const QList<uint> characters = text.toUcs4();
    const QList<quint32> own = font.glyphIndexesForString(text);
    std::unordered_map<quint32, char32_t> characterOf;
    for (qsizetype i = 0; i < own.size() && i < characters.size(); ++i) {
        // Where several characters share a glyph, emplace keeps the first of them.
        if (own[i] != 0)
            characterOf.emplace(own[i], characters[i]);
    }
    for (const quint32 glyph : run.glyphIndexes()) {
        const auto found = characterOf.find(glyph);
        // A glyph that shaping put in place of others, such as a ligature, may match no single
        // character; it is numbered all the same.
        add(*face, glyph, found != characterOf.end() ? found->second : 0);
    }
}

// The tail is the end of the file as written and fileSize the length of the whole file, where the
// update will be appended. An empty result means that nothing needs to change or that the tail
// could not be read.
std::string PdfTextMap::updateFor(const std::string& tail, std::uint64_t fileSize) const
{
    const std::size_t trailer = tail.rfind("trailer");
    const std::size_t startxref = tail.rfind("startxref");
    if (trailer == std::string::npos || startxref == std::string::npos || startxref < trailer)
        return {};
    const std::string dictionary = tail.substr(trailer, startxref - trailer);
    // The value keeps its leading blank, so the new trailer can put it straight behind the name:
    // "/Size 42" gives " 42".
    const auto field = [&](const std::string& name) -> std::string {
        const std::size_t at = dictionary.find(name);
        if (at == std::string::npos)
            return {};
        const std::size_t end = dictionary.find_first_of("/>", at + name.size());
        return dictionary.substr(at + name.size(), end - at - name.size());
    };
    // The 9 is the length of "startxref"; the line end is stepped over here because numberAfter
    // skips blanks only.
    const auto previous = numberAfter(tail, startxref + 9 + (tail[startxref + 9] == '\n' ? 1 : 0));
    const std::string size = field("/Size");
    const std::string root = field("/Root");
    const std::string info = field("/Info");
    if (!previous || size.empty() || root.empty())
        return {};

    std::string update = "\n";
    std::string xref = "xref\n0 1\n0000000000 65535 f \n";
    for (std::size_t at = 0; (at = tail.find("/ToUnicode ", at)) != std::string::npos; at += 11) {
        const auto object = numberAfter(tail, at + 11);
        const std::size_t baseFont = tail.rfind("/BaseFont /", at);
        const std::size_t objectStart = tail.rfind(" obj", at);
        // A font name found before the start of this object belongs to another object.
        if (!object || baseFont == std::string::npos || (objectStart != std::string::npos && baseFont < objectStart))
            continue;
        std::string name = tail.substr(baseFont + 11, tail.find_first_of(" \n/", baseFont + 11) - baseFont - 11);
        // Drops the tag of a subset font: "ABCDEF+NotoSans" is looked up as "NotoSans".
        if (const std::size_t plus = name.find('+'); plus != std::string::npos)
            name.erase(0, plus + 1);
        const auto face = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.postscriptName == name; });
        if (face == faces_.end())
            continue;
        // The leading line end keeps object 7 from being found in "17 0 obj".
        const std::string opening = "\n" + std::to_string(*object) + " 0 obj";
        const std::size_t stream = tail.find(opening);
        const std::size_t begin = stream == std::string::npos ? stream : tail.find("stream\n", stream);
        const std::size_t end = begin == std::string::npos ? begin : tail.find("endstream", begin);
        if (end == std::string::npos)
            continue;
        std::map<unsigned, std::string> entries = readCharacterMap(tail.substr(begin + 7, end - begin - 7));
        bool changed = false;
        for (std::size_t cid = 1; cid < face->textOfCid.size(); ++cid) {
            if (face->textOfCid[cid] == 0)
                continue;
            std::string hex = utf16Hex(std::u32string(1, face->textOfCid[cid]));
            // A code the writer's map lacks gets an empty entry here, which differs from the new
            // text and so counts as a change.
            std::string& entry = entries[static_cast<unsigned>(cid)];
            changed = changed || entry != hex;
            entry = std::move(hex);
        }
        if (!changed)
            continue;
        const std::string cmap = characterMap(entries);
        char offset[32];
        // Offsets count from the start of the file: with 5000 bytes written and just the opening
        // line end in the update, the object is at 0000005001.
        std::snprintf(offset, sizeof offset, "%010llu", static_cast<unsigned long long>(fileSize + update.size()));
        xref += std::to_string(*object) + " 1\n" + offset + " 00000 n \n";
        update += std::to_string(*object) + " 0 obj\n<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap +
            "endstream\nendobj\n";
    }
    // The opening line end alone means that no map was replaced.
    if (update.size() == 1)
        return {};
    const std::uint64_t xrefAt = fileSize + update.size();
    // The replaced objects keep their numbers, so the old size still holds, and /Prev leads
    // readers to the earlier table for the objects not listed here.
    update += xref + "trailer\n<< /Size" + size + (info.empty() ? "" : " /Info" + info) + " /Root" + root + " /Prev " +
        std::to_string(*previous) + " >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    return update;
}

} // namespace lw
