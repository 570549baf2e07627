/*
 * Unpacks the built-in skins and checks that Qt applies them without a warning, that their texts
 * stand out from their backgrounds, and that the preview images have the right size. The contrast
 * check reads style sheets rather than pixels: rulesOf turns a sheet into a map from selector to
 * declarations, SkinUnderTest resolves a selector's colours along the chain that inheritsFrom
 * gives, and unreadableCaptions lists the pairs that fail. The drawing check is separate: a
 * Specimen window is grabbed with the skin applied while QtWarnings collects messages in one
 * static list, which warningsWhileDrawing empties before each run.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaEnum>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <vector>

#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_file.h"
#include "ui/skins/skin_test_support.h"

namespace {

using lw::test::TempTree;

// The contrast ratio of the web accessibility guidelines, worked out here from its
// definition rather than taken from the code that made the skins.
double luminance(const QColor& c)
{
    // Scales a channel from 0..255 to 0..1 and undoes the sRGB curve, with a straight piece near
    // black. The grey value 119 (0x77) becomes 0.467 and then about 0.184.
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1, black 0, and a grey the linear value of
    // its one channel.
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour is always the numerator, so the order of the arguments does not matter
    // and the ratio is never below 1. The 0.05 keeps black from dividing by zero: black and white
    // give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SkinContrast, TheRatioMatchesTheGuidelinesExamples)
{
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrast(QColor(0x767676), Qt::white), 4.54, 0.01); // the lightest grey that passes on white
    // The grey's luminance of about 0.184 gives 1.05 / 0.234 = 4.48, just under the 4.5 that
    // unreadableCaptions asks for.
    EXPECT_NEAR(contrast(QColor(0x777777), Qt::white), 4.48, 0.01);
}

// One rule of a style sheet: its declarations by property.
using Declarations = std::map<QString, QString>;

// Reads flat rules only, with no nested braces. A selector that occurs in several rules gets one
// merged entry in which the later declaration of a property wins; specificity plays no part.
std::map<QString, Declarations> rulesOf(QString sheet)
{
    // Comments go first, since a brace or semicolon inside one would be read as part of a rule.
    // The lazy match stops at the nearest end mark, so rules between two comments survive.
    sheet.remove(QRegularExpression(R"(/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption));
    std::map<QString, Declarations> rules;
    static const QRegularExpression ruleText(R"(([^{}]+)\{([^}]*)\})");
    for (auto it = ruleText.globalMatch(sheet); it.hasNext();) {
        const auto match = it.next();
        Declarations declarations;
        for (const QString& declaration : match.captured(2).split(';', Qt::SkipEmptyParts)) {
            // Splitting at the first colon keeps later ones in the value. A piece without a
            // property name, such as the line break after the last semicolon, is dropped.
            const qsizetype colon = declaration.indexOf(':');
            if (colon > 0)
                declarations[declaration.left(colon).trimmed()] = declaration.mid(colon + 1).trimmed();
        }
        // A rule for "QLineEdit, QComboBox" is entered once under each name. Line breaks and
        // repeated spaces are reduced to single spaces, so that the keys match what inheritsFrom
        // produces.
        for (const QString& selector : match.captured(1).split(','))
            for (const auto& [property, value] : declarations)
                rules[selector.simplified()][property] = value;
    }
    return rules;
}

// Finds colours written as "#" and six hex digits, in order of appearance. A gradient gives one
// colour for each stop written so; a value such as "transparent" gives none.
std::vector<QColor> coloursIn(const QString& value)
{
    std::vector<QColor> colours;
    static const QRegularExpression hex("#[0-9a-fA-F]{6}");
    for (auto it = hex.globalMatch(value); it.hasNext();)
        colours.push_back(QColor::fromString(it.next().captured()));
    return colours;
}

// Where a selector takes what it does not set itself: the same control without its state,
// then the control a sub-control belongs to, then the widget it sits in.
QString inheritsFrom(const QString& selector)
{
    // The lookbehind tells a state from a sub-control, which has two colons. States come off one
    // at a time from the end: "QTabBar::tab:selected:hover" leads to "QTabBar::tab:selected",
    // "QTabBar::tab", "QTabBar" and then the empty string. Each result is shorter than its
    // selector, so loops over the chain end.
    static const QRegularExpression state(R"((?<!:):[a-z-]+$)");
    if (const auto m = state.match(selector); m.hasMatch())
        return selector.left(m.capturedStart());
    if (const qsizetype sub = selector.indexOf("::"); sub >= 0)
        return selector.left(sub);
    if (const qsizetype space = selector.lastIndexOf(' '); space >= 0)
        return selector.left(space);
    return {};
}

struct SkinUnderTest {
    std::map<QString, Declarations> rules;
    QPalette palette;

    // The nearest selector in the chain that sets "color" wins; the palette answers only when none
    // does.
    QColor textOf(QString selector) const
    {
        for (; !selector.isEmpty(); selector = inheritsFrom(selector)) {
            const auto rule = rules.find(selector);
            if (rule != rules.end() && rule->second.count("color"))
                return QColor::fromString(rule->second.at("color"));
        }
        return palette.color(QPalette::WindowText);
    }

    // Gives all colours of the nearest rule that names one, because text on a gradient has to be
    // readable at every stop. A rule whose background holds no hex colour is passed over like a
    // missing one. The result is never empty, as the palette's window colour ends the search.
    std::vector<QColor> backgroundsOf(QString selector) const
    {
        for (; !selector.isEmpty(); selector = inheritsFrom(selector)) {
            const auto rule = rules.find(selector);
            if (rule == rules.end())
                continue;
            std::vector<QColor> found;
            for (const char* property : {"background-color", "background"})
                if (rule->second.count(property))
                    for (const QColor& colour : coloursIn(rule->second.at(property)))
                        found.push_back(colour);
            if (!found.empty())
                return found;
        }
        return {palette.color(QPalette::Window)};
    }
};

// The pattern may match anywhere in the selector, so a part with a state, such as
// "QCheckBox::indicator:checked", counts as well.
bool drawsNoText(const QString& selector)
{
    static const QRegularExpression decoration("::(indicator|separator|handle|groove|add-line|sub-line|add-page|sub-page|"
                                               "drop-down|down-arrow|up-arrow|pane|chunk)");
    return decoration.match(selector).hasMatch();
}

template <typename Enum>
QString role(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// Every text colour a skin names against every background it can be drawn on.
std::vector<std::string> unreadableCaptions(const SkinUnderTest& skin)
{
    std::vector<std::string> faults;
    // The limit is the guidelines' minimum for text of normal size. The message rounds to two
    // places, so a ratio of 4.497 is reported as 4.50 and is still a fault.
    const auto check = [&](const QString& where, const QColor& text, const QColor& background) {
        if (contrast(text, background) < 4.5)
            faults.push_back(QString("%1: %2 on %3 is %4:1").arg(where, text.name(), background.name()).arg(contrast(text, background), 0, 'f', 2).toStdString());
    };
    for (const auto& [selector, declarations] : skin.rules) {
        // This has to come before drawsNoText, which matches "::chunk" too and would skip it. The
        // fill comes from the chunk's rule, the text colour from the bar it belongs to.
        if (selector.endsWith("::chunk")) {
            // The bar's text is drawn across the filled part too.
            for (const QColor& fill : skin.backgroundsOf(selector))
                check(selector, skin.textOf(inheritsFrom(selector)), fill);
            continue;
        }
        // A rule that sets only one half of the pair is still checked, with the other half
        // inherited: a new hover background can spoil a text colour that was readable before.
        // Rules about borders or spacing alone change neither half.
        if (drawsNoText(selector) || (!declarations.count("color") && !declarations.count("background-color") && !declarations.count("background")))
            continue;
        for (const QColor& background : skin.backgroundsOf(selector))
            check(selector, skin.textOf(selector), background);
    }
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase}, {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight}, {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::PlaceholderText, QPalette::Base}, {QPalette::Link, QPalette::Base}};
    // Disabled texts are held to the same limit as active ones.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
        for (const auto& [text, background] : pairs)
            check(QString("palette %1 %2 on %3").arg(role(group), role(text), role(background)), skin.palette.color(group, text),
                  skin.palette.color(group, background));
    return faults;
}

// A window with a control of every kind a skin restyles, for the style sheet to reach.
struct Specimen {
    // The layouts make their widgets children of central and group, and setCentralWidget hands
    // central to the window, so the window's destructor deletes them all.
    Specimen()
    {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        // warningsWhileDrawing grabs the first menu of the menu bar, so there must be one.
        window.menuBar()->addMenu("&File")->addAction("Select Skin");
        window.addToolBar("Tools")->addAction("Refresh");
        window.statusBar()->showMessage("Ready");
        auto* group = new QGroupBox(" Options ");
        auto* inGroup = new QVBoxLayout(group);
        inGroup->addWidget(new QCheckBox("Include subdirectories"));
        inGroup->addWidget(new QRadioButton("Long Name"));
        layout->addWidget(group);
        auto* combo = new QComboBox;
        combo->addItems({"All", "1", "2"});
        layout->addWidget(combo);
        layout->addWidget(new QLineEdit("*.*"));
        auto* disabled = new QPushButton("Print");
        disabled->setEnabled(false);
        layout->addWidget(new QPushButton("Export"));
        layout->addWidget(disabled);
        auto* progress = new QProgressBar;
        // Half full, so that both the filled and the empty part of the bar are drawn.
        progress->setValue(50);
        layout->addWidget(progress);
        layout->addWidget(new QScrollBar(Qt::Horizontal));
        layout->addWidget(new QSlider(Qt::Horizontal));
        auto* tabs = new QTabBar;
        tabs->addTab("Text");
        tabs->addTab("HTML");
        layout->addWidget(tabs);
        auto* list = new QListWidget;
        list->addItems({"notes.txt", "song.mp3"});
        // Makes the first item the selected one, so that the list's selection colours are drawn
        // too.
        list->setCurrentRow(0);
        layout->addWidget(list);
        window.setCentralWidget(central);
        window.show();
    }
    QMainWindow window;
};

// Collects what Qt warns about while a skin is applied and drawn.
struct QtWarnings {
    // Qt takes a plain function pointer, which cannot carry an object; that is why record and its
    // list are static. The destructor puts the former handler back, so only messages within this
    // object's scope are caught.
    QtWarnings() { previous = qInstallMessageHandler(&QtWarnings::record); }
    ~QtWarnings() { qInstallMessageHandler(previous); }
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // The offscreen platform says this of every window it cannot resize itself; no skin causes it.
        if (type != QtDebugMsg && type != QtInfoMsg && !message.contains("does not support propagateSizeHints"))
            seen() << message;
    }
    static QStringList& seen()
    {
        static QStringList messages;
        return messages;
    }
    QtMessageHandler previous;
};

// The list outlives each QtWarnings object, so it is emptied first; otherwise one skin's messages
// would be charged to the next. Applying is not enough, because some rules are only used when
// painting: grab() renders the window, and the menu, a window of its own, needs a grab of its own.
QStringList warningsWhileDrawing(lw::SkinEngine& engine, const QString& file, Specimen& specimen)
{
    QtWarnings::seen().clear();
    QtWarnings warnings;
    engine.apply(file);
    specimen.window.grab();
    specimen.window.menuBar()->actions().front()->menu()->grab();
    return QtWarnings::seen();
}

TEST(SkinPack, EverySkinParsesAppliesWithoutAWarningAndKeepsEveryCaptionReadable)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QString& folder = pack.folder;
    // Listed before Broken.skn is written to the same folder; the other way round there would be
    // 61 files, and the broken one would go through the checks for real skins.
    const QStringList skins = QDir(folder).entryList({"*.skn"}, QDir::Files, QDir::Name);
    ASSERT_EQ(skins.size(), 60);
    EXPECT_EQ(skins.front(), "00-default.skn");

    Specimen specimen;
    lw::SkinEngine engine;
    // The harness hears a style sheet Qt cannot parse.
    pack.scratch.file("lw_skins/Broken.skn", "QPushButton { color: #000000 ");
    // The rule lacks its closing brace. If this gave no message, the empty lists expected in the
    // loop would prove nothing.
    EXPECT_FALSE(warningsWhileDrawing(engine, folder + "/Broken.skn", specimen).isEmpty());

    for (const QString& name : skins) {
        SCOPED_TRACE(name.toStdString());
        const QString file = folder + "/" + name;
        EXPECT_TRUE(QFile::exists(folder + "/" + QString(name).replace(".skn", ".jpg")));
        QString error;
        const auto skin = lw::readSkinFile(file, QApplication::palette(), &error);
        ASSERT_TRUE(skin) << error.toStdString();
        // The default skin takes the desktop's palette; every other names its own.
        EXPECT_EQ(skin->hasPalette, name != "00-default.skn");
        EXPECT_EQ(warningsWhileDrawing(engine, file, specimen), QStringList());
        // The default skin's colours are the desktop's: a test of its own checks them on a dark desktop.
        if (name != "00-default.skn") {
            // Comparing with an empty vector instead of asking empty() makes a failure print the
            // faults themselves.
            EXPECT_EQ(unreadableCaptions({rulesOf(skin->styleSheet), skin->palette}), std::vector<std::string>());
        }
    }
}

TEST(SkinPack, ThePreviewsShowTheMainWindowAt200By200)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QString& folder = pack.folder;
    for (const QString& name : QDir(folder).entryList({"*.jpg"}, QDir::Files)) {
        // An image that cannot be read has size 0 by 0, so it fails here as well.
        const QImage preview(folder + "/" + name);
        EXPECT_EQ(preview.size(), QSize(200, 200)) << name.toStdString();
    }
}

} // namespace
