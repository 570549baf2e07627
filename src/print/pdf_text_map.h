#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace lw {

// What each glyph drawn into a PDF stands for, so that the file's text (copied, searched,
// read by pdftotext) gives back the characters that were drawn. Qt's PDF writer maps a
// glyph back only through the font's own table of the first 65,536 characters, taking the
// lowest character that has the glyph: a character beyond them (an emoji) maps to nothing,
// and an ideograph whose glyph a radical shares maps to the radical. This map keeps, font
// by font, the glyphs in the order the writer numbers them and the characters each was
// drawn for, and writes the fonts' character maps anew at the end of the file.
class PdfTextMap {
public:
    // Glyphs drawn in this order, glyph i standing for characters[i].
    void noteGlyphs(const QRawFont& font, const QList<quint32>& glyphs, const std::u32string& characters);
    // Glyphs drawn for `text` by shaping it: each glyph stands for the character of the text
    // the font gives it for, where one does.
    void noteShaped(const QGlyphRun& run, const QString& text);

    // The bytes to append to a finished PDF whose last `tail` bytes hold its fonts, cross
    // reference table and trailer, and which is `fileSize` bytes long: an update that
    // replaces the character map of every font whose glyphs it knows better. Empty when
    // there is nothing to replace or the tail is not what the writer makes.
    std::string updateFor(const std::string& tail, std::uint64_t fileSize) const;

private:
    struct Face {
        std::string postscriptName;
        std::vector<std::uint32_t> cidOf; // by glyph: its number in the PDF, 0 before it is drawn
        std::vector<char32_t> textOfCid;  // by number: the character it stands for, 0 if unknown
    };
    Face* faceOf(const QRawFont& font);
    static void add(Face& face, quint32 glyph, char32_t character);

    std::vector<Face> faces_;
    std::unordered_map<std::string, std::size_t> faceByKey_;
};

} // namespace lw
