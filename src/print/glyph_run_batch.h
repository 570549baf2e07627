#pragma once

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "print/pdf_text_map.h"

namespace lw {

// Texts gathered into one glyph run per font and drawn in one call: a PDF page then spends
// nothing on shaping texts whose glyphs are known, and writes one text object where a line
// held several. Each character's glyph and advance are looked up once per font. Texts the
// batch cannot place glyph by glyph as the painter would (characters the font lacks, marks
// that combine, scripts written right to left, control characters, invalid bytes) are left
// to the caller.
class GlyphRunBatch {
public:
    // Starts using `font` for the texts added from now on, drawing what was gathered first.
    // `key` names the font: the same key is the same font.
    void setFont(QPainter& painter, const QFont& font, std::uint64_t key);
    // Adds `text` (UTF-8) with its origin's left end at x on the baseline y; false, with
    // nothing added, when the text holds a character this batch does not draw.
    bool add(QPainter& painter, int x, int baseline, const std::string& text);
    // Draws what was gathered.
    void flush(QPainter& painter);
    // Tells `map` which characters the glyphs drawn from now on stand for.
    void noteTextIn(PdfTextMap* map) { textMap_ = map; }

private:
    static constexpr std::size_t kMostGlyphs = 4096;
    static constexpr std::size_t kMostFonts = 8;

    struct Glyph {
        char32_t character = 0;
        quint32 index = 0; // 0: the batch does not draw this character
        qreal advance = 0;
    };
    struct LoadedFont {
        std::uint64_t key = 0;
        QRawFont font;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    const Glyph& glyphFor(char32_t character);

    std::vector<LoadedFont> fonts_;
    LoadedFont* current_ = nullptr;
    quint32 blankGlyph_ = 0;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
    std::u32string characters_; // of the glyphs gathered, one each
    PdfTextMap* textMap_ = nullptr;
    std::vector<Glyph> pending_; // the glyphs of the text being added
};

} // namespace lw
