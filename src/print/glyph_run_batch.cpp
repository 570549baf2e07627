#include "print/glyph_run_batch.h"

#include "platform/text_layout.h"

namespace lw {
namespace {

// Characters placed one after the other with their own advance, as the painter places them
// with shaping off: no controls, no combining marks, nothing written right to left.
bool placedOneByOne(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return false;
    if (c >= 0x0300 && c <= 0x036F)
        return false;
    return c < 0x0590 || (c >= 0x1E00 && c < 0x2000) || (c >= 0x2010 && c < 0x2060);
}

// The character at `pos` and its length, or a length of 0 for a byte that starts no valid
// sequence.
std::pair<char32_t, std::size_t> decode(const std::string& text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(pos);
    if (first < 0x80)
        return {first, 1};
    const std::size_t length = utf8SequenceLength(text, pos);
    if (length < 2 || length > 4 || pos + length > text.size())
        return {0, 0};
    char32_t c = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    return {c, length};
}

} // namespace

void GlyphRunBatch::setFont(QPainter& painter, const QFont& font, std::uint64_t key)
{
    if (current_ && current_->key == key)
        return;
    flush(painter);
    for (LoadedFont& loaded : fonts_) {
        if (loaded.key == key) {
            current_ = &loaded;
            blankGlyph_ = glyphFor(U' ').index;
            return;
        }
    }
    current_ = nullptr;
    fonts_.reserve(kMostFonts);
    if (fonts_.size() == kMostFonts)
        return; // more fonts than a listing uses: the painter draws
    fonts_.push_back({key, QRawFont::fromFont(font), {}});
    current_ = fonts_.back().font.isValid() ? &fonts_.back() : nullptr;
    blankGlyph_ = current_ ? glyphFor(U' ').index : 0;
}

const GlyphRunBatch::Glyph& GlyphRunBatch::glyphFor(char32_t character)
{
    const auto known = current_->glyphs.find(character);
    if (known != current_->glyphs.end())
        return known->second;
    Glyph glyph;
    glyph.character = character;
    if (placedOneByOne(character)) {
        const QList<quint32> indexes = current_->font.glyphIndexesForString(QString::fromUcs4(&character, 1));
        if (indexes.size() == 1 && indexes[0] != 0) {
            glyph.index = indexes[0];
            glyph.advance = current_->font.advancesForGlyphIndexes(indexes).value(0).x();
        }
    }
    return current_->glyphs.emplace(character, glyph).first->second;
}

bool GlyphRunBatch::add(QPainter& painter, int x, int baseline, const std::string& text)
{
    if (!current_)
        return false;
    pending_.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        const auto [character, length] = decode(text, pos);
        if (length == 0)
            return false;
        const Glyph& glyph = glyphFor(character);
        if (glyph.index == 0)
            return false;
        pending_.push_back(glyph);
        pos += length;
    }
    if (static_cast<std::size_t>(indexes_.size()) + pending_.size() > kMostGlyphs)
        flush(painter);
    qreal at = x;
    for (const Glyph& glyph : pending_) {
        // A blank moves the pen and leaves no mark: readers of the page see the gap.
        if (glyph.index != blankGlyph_) {
            indexes_.push_back(glyph.index);
            positions_.push_back(QPointF(at, baseline));
            characters_.push_back(glyph.character);
        }
        at += glyph.advance;
    }
    return true;
}

void GlyphRunBatch::flush(QPainter& painter)
{
    if (indexes_.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(current_->font);
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    painter.drawGlyphRun(QPointF(0, 0), run);
    if (textMap_)
        textMap_->noteGlyphs(current_->font, indexes_, characters_);
    indexes_.clear();
    positions_.clear();
    characters_.clear();
}

} // namespace lw
