/*
 * Turns the few colours of a SkinScheme into the text of a skin file. coloursOf works out the full
 * colour set, adjusting captions and marks for contrast with the grounds they are drawn on;
 * paletteComment writes that set as palette lines and skinStyleSheet writes it as style sheet
 * rules. skinFileText joins the two and decides which parts a scheme gets. Nothing is kept between
 * calls: the colours are worked out afresh for the palette and for the rules, and agree because
 * both start from the same scheme.
 */
#include "ui/skins/skin_sheet.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "ui/skins/skin_colours.h"
#include "ui/skins/skin_scheme.h"

namespace lw {
namespace {

// Generated colours keep a little above the 4.5:1 floor, so no rounding can cross it.
constexpr double kReadable = 4.6;
// Group titles are thin strokes in a tint: smoothed, their cores never reach the full
// colour (drawn, 4.6:1 reads as 4.33:1 to 4.50:1), so the tint keeps a wider margin.
constexpr double kReadableTitle = 5.0;

// Every colour of a skin, derived from the few of its scheme.
struct SkinColours {
    QColor window, windowText, base, alternateBase, text, accent, accentText, bar, barText;
    QColor button, buttonTop, buttonHover, buttonText;
    QColor frame, mark, title, chunk, link;
    // Each ground has its own dimmed caption colour, since a tone that reads on the window may not
    // read in a list or on a button.
    QColor windowDisabled, baseDisabled, buttonDisabled;
    int border = 1;
};

// Decides for coloursOf which way buttons move away from the window colour: towards white on a
// light window, towards the caption colour on a dark one. A luminance of exactly 0.4 counts as
// dark.
bool isLight(const QColor& colour)
{
    return relativeLuminance(colour) > 0.4;
}

// A dimmed caption: well on the way to the background, but still readable on every
// background it is drawn on.
QColor disabledOn(const QColor& text, std::initializer_list<QColor> backgrounds)
{
    // Only the first background sets the tint, 60% of the way from the text; the contrast is then
    // asked for against the whole list. The list must not be empty, because its first element is
    // read without a check.
    return readableTone(mixColours(text, *backgrounds.begin(), 0.6), text, backgrounds, kReadable);
}

// The order of the steps matters, as later colours are built from earlier ones: the button shades
// come before buttonText, buttonText before buttonDisabled, and frame before mark. A line moved
// above its source would work with an invalid QColor and give no error.
SkinColours coloursOf(const SkinScheme& s)
{
    SkinColours c;
    c.window = QColor(s.window);
    c.windowText = QColor(s.windowText);
    c.base = QColor(s.base);
    c.alternateBase = mixColours(c.base, c.window, 0.5);
    c.text = QColor(s.text);
    c.accent = QColor(s.accent);
    c.accentText = textColourOn(c.accent);
    c.bar = QColor(s.bar);
    // The scheme's caption colour was picked for the window, and the bar may be a very different
    // shade. It is therefore only the starting tone here, with the colour suited to the bar as the
    // one to move towards.
    c.barText = readableTone(c.windowText, textColourOn(c.bar), {c.bar}, kReadable);

    const bool light = isLight(c.window);
    // A light window gives buttons halfway to white, a dark one gives buttons 12% of the way to
    // the caption colour. A pure white window thus has white buttons, which only their frame sets
    // apart.
    c.button = light ? mixColours(c.window, Qt::white, 0.5) : mixColours(c.window, c.windowText, 0.12);
    // Without a gradient the top shade is the button colour itself; buttonBackground relies on
    // that equality to write a plain colour.
    c.buttonTop = s.gradient ? (light ? mixColours(c.button, Qt::white, 0.7) : mixColours(c.button, c.windowText, 0.1)) : c.button;
    c.buttonHover = mixColours(c.button, c.accent, 0.2);
    // One caption colour serves the button at rest and under the mouse, so it is checked against
    // both ends of the shading and the hover colour. The pressed state is not in the list because
    // it uses accentText on the accent.
    c.buttonText = readableTone(c.windowText, textColourOn(c.button), {c.button, c.buttonTop, c.buttonHover}, kReadable);

    // High-contrast schemes draw frames in the text colour itself, and thicker.
    const bool highContrast = contrastRatio(c.window, c.windowText) >= 19;
    // Contrast ratios run from 1:1 to 21:1, the latter for black on white, so a limit of 19 admits
    // only pairs close to that. Black captions on a white window give black frames 2 pixels wide;
    // an ordinary scheme gets a 1 pixel frame 45% of the way from window to caption.
    c.frame = highContrast ? c.windowText : mixColours(c.window, c.windowText, 0.45);
    c.border = highContrast ? 2 : 1;
    // Check boxes and radio buttons stand out from both the window and the box's own fill.
    c.mark = readableTone(c.frame, c.windowText, {c.window, c.base}, 3.0);
    c.title = readableTone(c.accent, c.windowText, {c.window}, kReadableTitle);
    // Here the text is the background to contrast with: a progress bar's centred caption runs
    // across the filled part too. The accent moves towards base if needed, because the same
    // caption is already drawn on base in the unfilled part.
    c.chunk = readableTone(c.accent, c.base, {c.text}, kReadable);
    c.link = readableTone(c.accent, c.text, {c.base}, kReadable);
    c.windowDisabled = disabledOn(c.windowText, {c.window});
    // Rows in a list may alternate between the two grounds, so the dimmed text has to read on
    // both.
    c.baseDisabled = disabledOn(c.text, {c.base, c.alternateBase});
    // The plain button colour is enough here, since the QPushButton:disabled rule replaces the
    // shading with it.
    c.buttonDisabled = disabledOn(c.buttonText, {c.button});
    return c;
}

// Gives "#rrggbb", a form that both the palette lines and the style sheet accept; pure red becomes
// "#ff0000". Any alpha is dropped.
QString hex(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

using Declarations = std::vector<std::pair<const char*, QString>>;

// Writes one block with a declaration to a line, in the order given. That order counts:
// QPushButton lists background-color before background, so the later one decides. Nothing is
// escaped, so selectors and values must already be valid style sheet text.
QString rule(const char* selector, const Declarations& declarations)
{
    QStringList lines{QString::fromLatin1(selector) + QStringLiteral(" {")};
    for (const auto& [property, value] : declarations)
        lines << QStringLiteral("    %1: %2;").arg(QString::fromLatin1(property), value);
    lines << QStringLiteral("}");
    return lines.join(QLatin1Char('\n'));
}

QString px(int pixels)
{
    return QStringLiteral("%1px").arg(pixels);
}

// The gradient runs straight down, from buttonTop at the upper edge to button at the lower one.
// Equal shades are written as a plain colour.
QString buttonBackground(const SkinColours& c)
{
    if (c.buttonTop == c.button)
        return hex(c.button);
    return QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %1, stop: 1 %2)").arg(hex(c.buttonTop), hex(c.button));
}

QString paletteComment(const SkinColours& c)
{
    // Where a style sheet does not reach (check marks, scroll bars, sliders, the calendar,
    // anything a widget paints for itself) the platform style draws with these colours.
    const std::vector<std::pair<const char*, QColor>> roles = {
        {"Window", c.window},
        {"WindowText", c.windowText},
        {"Base", c.base},
        {"AlternateBase", c.alternateBase},
        {"Text", c.text},
        {"Button", c.button},
        {"ButtonText", c.buttonText},
        {"Highlight", c.accent},
        {"HighlightedText", c.accentText},
        {"ToolTipBase", c.base},
        {"ToolTipText", c.text},
        {"PlaceholderText", c.baseDisabled},
        {"Link", c.link},
        {"LinkVisited", c.link},
        {"BrightText", textColourOn(c.window)},
        {"Light", mixColours(c.button, Qt::white, 0.6)},
        {"Midlight", mixColours(c.button, Qt::white, 0.3)},
        {"Mid", mixColours(c.button, c.frame, 0.6)},
        {"Dark", c.frame},
        {"Shadow", mixColours(c.frame, Qt::black, 0.5)},
        {"Disabled:WindowText", c.windowDisabled},
        {"Disabled:Text", c.baseDisabled},
        {"Disabled:ButtonText", c.buttonDisabled},
    };
    // The block is an ordinary style sheet comment, so a style sheet parser skips it. Role names
    // and hex colours cannot contain the closing mark, so it ends only at the last line.
    QStringList lines{QStringLiteral("/* palette")};
    for (const auto& [role, colour] : roles)
        lines << QStringLiteral("   %1 %2").arg(QString::fromLatin1(role), hex(colour));
    lines << QStringLiteral("*/");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Does not look at `styled` or at whether the scheme is the default one; skinFileText makes those
// choices before calling it.
QString skinStyleSheet(const SkinScheme& scheme)
{
    const SkinColours c = coloursOf(scheme);
    const QString frame = QStringLiteral("%1 solid %2").arg(px(c.border), hex(c.frame));
    const QString radius = px(scheme.radius);
    // Rules of equal weight are settled by order, the later one winning, so states follow their
    // plain control. A button held down is also under the mouse: pressed comes after hover and its
    // accent shows. In a selector "lw--StatusPanels" stands for lw::StatusPanels, as "::" already
    // marks a subcontrol. The indicators are 11 pixels plus a 1 pixel border on each side, 13 in
    // all, which a 6 pixel radius makes round for radio buttons.
    const QStringList rules = {
        rule("QMenuBar", {{"background-color", hex(c.bar)}, {"color", hex(c.barText)}}),
        rule("QMenuBar::item", {{"background-color", QStringLiteral("transparent")}, {"padding", QStringLiteral("2px 6px")}}),
        rule("QMenuBar::item:selected", {{"background-color", hex(c.accent)}, {"color", hex(c.accentText)}}),
        rule("QMenu", {{"background-color", hex(c.base)}, {"color", hex(c.text)}, {"border", frame}}),
        rule("QMenu::item", {{"padding", QStringLiteral("3px 24px 3px 20px")}}),
        rule("QMenu::item:selected", {{"background-color", hex(c.accent)}, {"color", hex(c.accentText)}}),
        rule("QMenu::item:disabled", {{"color", hex(c.baseDisabled)}}),
        rule("QMenu::separator", {{"height", QStringLiteral("1px")}, {"background-color", hex(c.frame)}, {"margin", QStringLiteral("3px 6px")}}),
        rule("QToolBar", {{"background-color", hex(c.bar)}, {"color", hex(c.barText)}, {"border", QStringLiteral("none")}}),
        rule("QToolButton", {{"background-color", hex(c.bar)}, {"color", hex(c.barText)}, {"border", QStringLiteral("none")}, {"padding", QStringLiteral("3px")}}),
        rule("QToolButton:hover", {{"background-color", hex(c.accent)}, {"color", hex(c.accentText)}}),
        rule("QStatusBar, lw--StatusPanels", {{"background-color", hex(c.bar)}, {"color", hex(c.barText)}}),
        rule("lw--StatusPanels QLabel", {{"color", hex(c.barText)}, {"border", frame}, {"padding-left", QStringLiteral("2px")}}),
        rule("QPushButton", {{"background-color", hex(c.button)}, {"background", buttonBackground(c)}, {"color", hex(c.buttonText)},
                             {"border", frame}, {"border-radius", radius}, {"padding", QStringLiteral("2px 6px")}}),
        rule("QPushButton:hover", {{"background", hex(c.buttonHover)}, {"color", hex(c.buttonText)}}),
        rule("QPushButton:pressed", {{"background", hex(c.accent)}, {"color", hex(c.accentText)}}),
        rule("QPushButton:default", {{"border-color", hex(c.title)}}),
        rule("QPushButton:disabled", {{"background", hex(c.button)}, {"color", hex(c.buttonDisabled)}}),
        rule("QLineEdit, QComboBox, QAbstractSpinBox, QTextEdit, QPlainTextEdit, QAbstractItemView",
             {{"background-color", hex(c.base)}, {"color", hex(c.text)}, {"border", frame}, {"border-radius", radius},
              {"selection-background-color", hex(c.accent)}, {"selection-color", hex(c.accentText)}}),
        rule("QLineEdit:disabled, QComboBox:disabled, QAbstractSpinBox:disabled, QAbstractItemView:disabled",
             {{"background-color", hex(c.base)}, {"color", hex(c.baseDisabled)}}),
        rule("QComboBox", {{"padding", QStringLiteral("1px 4px")}}),
        rule("QComboBox::drop-down", {{"width", QStringLiteral("16px")}}),
        rule("QComboBox QAbstractItemView", {{"background-color", hex(c.base)}, {"color", hex(c.text)}, {"border-radius", QStringLiteral("0px")}}),
        rule("QHeaderView::section", {{"background-color", hex(c.button)}, {"color", hex(c.buttonText)}, {"border", frame}, {"padding", QStringLiteral("2px")}}),
        rule("QCheckBox, QRadioButton", {{"color", hex(c.windowText)}}),
        rule("QCheckBox:disabled, QRadioButton:disabled", {{"color", hex(c.windowDisabled)}}),
        // The platform draws check marks in shades of the window colour, which vanish on dark
        // grounds: a framed box, filled with the accent when checked, shows on every skin.
        rule("QCheckBox::indicator, QRadioButton::indicator",
             {{"width", QStringLiteral("11px")}, {"height", QStringLiteral("11px")}, {"border", QStringLiteral("1px solid ") + hex(c.mark)},
              {"background-color", hex(c.base)}}),
        rule("QRadioButton::indicator", {{"border-radius", QStringLiteral("6px")}}),
        rule("QCheckBox::indicator:checked", {{"background-color", hex(c.accent)}}),
        rule("QRadioButton::indicator:checked",
             {{"background-color", QStringLiteral("qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %1, "
                                                  "stop: 0.55 %1, stop: 0.65 %2, stop: 1 %2)")
                                       .arg(hex(c.accent), hex(c.base))}}),
        rule("QCheckBox::indicator:disabled, QRadioButton::indicator:disabled", {{"border-color", hex(c.windowDisabled)}}),
        // The contents start below the title, which sits in the frame line at any font.
        rule("QGroupBox", {{"border", frame}, {"border-radius", radius}, {"margin-top", QStringLiteral("6px")}, {"padding-top", QStringLiteral("1em")}}),
        rule("QGroupBox::title", {{"subcontrol-origin", QStringLiteral("margin")}, {"left", QStringLiteral("6px")},
                                  {"padding", QStringLiteral("0px 1px")}, {"background-color", hex(c.window)}, {"color", hex(c.title)}}),
        rule("QGroupBox::title:disabled", {{"color", hex(c.windowDisabled)}}),
        rule("QProgressBar", {{"background-color", hex(c.base)}, {"color", hex(c.text)}, {"border", frame}, {"border-radius", radius},
                              {"text-align", QStringLiteral("center")}}),
        rule("QProgressBar::chunk", {{"background-color", hex(c.chunk)}}),
        rule("QTabWidget::pane", {{"border", frame}}),
        rule("QTabBar::tab", {{"background-color", hex(c.button)}, {"color", hex(c.buttonText)}, {"border", frame},
                              {"padding", QStringLiteral("3px 10px")}}),
        rule("QTabBar::tab:selected", {{"background-color", hex(c.base)}, {"color", hex(c.text)}}),
        rule("QToolTip", {{"background-color", hex(c.base)}, {"color", hex(c.text)}, {"border", frame}}),
    };
    return rules.join(QStringLiteral("\n"));
}

// The default skin is recognised by its address, not its name or colours, so pass the element of
// skinSchemes() itself: a copy of it would be written out with a palette. The name goes inside a
// comment and must not contain the mark that closes one.
QString skinFileText(const SkinScheme& scheme)
{
    QString text = QStringLiteral("/* Listwright skin: %1 */\n").arg(QString::fromUtf8(scheme.name));
    // The default skin is the desktop's own look: it names no colours, so the desktop's
    // palette (a dark one on a dark desktop) shows through.
    if (&scheme == &skinSchemes().front())
        return text;
    text += paletteComment(coloursOf(scheme)) + QLatin1Char('\n');
    // A scheme that only colours ends after its palette. Even one rule for a control could make Qt
    // draw it by the style sheet instead of the platform's shapes.
    if (scheme.styled)
        text += skinStyleSheet(scheme) + QLatin1Char('\n');
    return text;
}

} // namespace lw
