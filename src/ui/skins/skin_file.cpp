/*
 * Reads a skin file into a style sheet and a palette. The whole text becomes the style sheet, and
 * the colours come from a comment inside it, which style sheet rules ignore. readSkinFile() starts
 * from the base palette, and readSkinPalette() passes the comment's lines to setRole() one by one.
 * A single bad line rejects the whole skin.
 */
#include "ui/skins/skin_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>

namespace lw {
namespace {

// "Disabled:Text" sets Text in the Disabled group alone, while "Text" sets it in all groups and so
// overrides an earlier "Disabled:Text". Names must match Qt's enum keys exactly, case included; an
// unknown one leaves the palette untouched.
bool setRole(QPalette& palette, const QString& name, const QColor& colour)
{
    QString roleName = name;
    std::optional<QPalette::ColorGroup> group;
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0) {
        bool known = false;
        const int value = QMetaEnum::fromType<QPalette::ColorGroup>().keyToValue(name.left(colon).toLatin1().constData(), &known);
        if (!known)
            return false;
        group = static_cast<QPalette::ColorGroup>(value);
        roleName = name.mid(colon + 1);
    }
    bool known = false;
    const int role = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(roleName.toLatin1().constData(), &known);
    if (!known)
        return false;
    if (group)
        palette.setColor(*group, static_cast<QPalette::ColorRole>(role), colour);
    else
        palette.setColor(static_cast<QPalette::ColorRole>(role), colour);
    return true;
}

// The palette comment of a skin file's text; roles it does not name keep `palette`'s.
// Returns false when the comment names an unknown role or a malformed colour.
bool readSkinPalette(const QString& text, QPalette& palette, bool& found, QString* error)
{
    static const QRegularExpression comment(QStringLiteral(R"(/\*\s*palette\b(.*?)\*/)"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = comment.match(text);
    found = match.hasMatch();
    if (!found)
        return true;
    const QStringList lines = match.captured(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        // A line without exactly two fields gets an invalid colour and so fails like a malformed
        // one.
        const QColor colour = fields.size() == 2 ? QColor::fromString(fields[1]) : QColor();
        if (!colour.isValid() || !setRole(palette, fields[0], colour)) {
            if (error)
                *error = QCoreApplication::translate("lw::SkinFile", "the palette line \"%1\" is not understood").arg(line.simplified());
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Skin> readSkinFile(const QString& path, const QPalette& basePalette, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    Skin skin;
    skin.styleSheet = QString::fromUtf8(file.readAll());
    skin.palette = basePalette;
    // Roles set before a bad line are discarded with the skin. A file without a palette comment
    // passes and keeps the base palette.
    if (!readSkinPalette(skin.styleSheet, skin.palette, skin.hasPalette, error))
        return std::nullopt;
    return skin;
}

} // namespace lw
