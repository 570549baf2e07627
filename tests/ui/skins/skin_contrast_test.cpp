#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

#include "support/temp_tree.h"
#include "ui/every_window.h"
#include "ui/skins/skin_colours.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_test_support.h"
#include "ui/widgets/link_label.h"

namespace {

using lw::contrastRatio;

// The least contrast a caption may have with its background.
constexpr double kReadable = 4.5;

// A widget's caption, read and set whatever kind of widget shows it; none for widgets
// without one.
struct Caption {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
    explicit operator bool() const { return bool(get); }
};

Caption captionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return {[label] { return label->text(); }, [label](const QString& text) { label->setText(text); }};
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return {[button] { return button->text(); }, [button](const QString& text) { button->setText(text); }};
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return {[group] { return group->title(); }, [group](const QString& text) { group->setTitle(text); }};
    return {};
}

// How well a caption reads as drawn: the window is drawn where the widget stands once with
// the caption and once without it; the pixels that differ are the text's. Smoothed glyph
// edges lie between the text colour and what is under them, but a glyph's core takes the
// text colour itself, so the text's contrast is the greatest one between a differing pixel
// and the pixel under it. 1 when the caption left no mark at all (text drawn in the
// background's colour).
struct Reading {
    double ratio = 1;
    QColor text, background;
};

Reading readCaption(QWidget* window, QWidget* widget, const Caption& caption)
{
    const QRect area(widget->mapTo(window, QPoint()), widget->size());
    const QString text = caption.get();
    const QImage with = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    caption.set(QString());
    const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    caption.set(text);
    Reading best;
    for (int y = 0; y < with.height() && y < without.height(); ++y) {
        const auto* drawn = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* under = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < with.width() && x < without.width(); ++x) {
            if (drawn[x] == under[x])
                continue;
            const double ratio = contrastRatio(QColor(drawn[x]), QColor(under[x]));
            if (ratio > best.ratio)
                best = {ratio, QColor(drawn[x]), QColor(under[x])};
        }
    }
    return best;
}

QString nameOf(QWidget* widget, const QString& caption)
{
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), caption.left(30).simplified());
}

// Every caption of `window` that is shown and enabled, checked against what it is drawn
// on; links also under the mouse. (A disabled control's caption is dimmed on purpose.)
void checkCaptions(QWidget* window, const QString& skin, QStringList& faults, int& checked)
{
    const QString windowName = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const Caption caption = captionOf(widget);
        if (!caption || caption.get().trimmed().isEmpty() || widget->window() != window || !widget->isVisibleTo(window) ||
            !widget->isEnabled())
            continue;
        if (!window->rect().intersects(QRect(widget->mapTo(window, QPoint()), widget->size())))
            continue; // placed outside the window on purpose (the chooser's Escape button)
        if (widget->visibleRegion() != QRegion(widget->rect()))
            continue; // scrolled wholly or partly out of view on a small screen
        const auto measure = [&](const char* state) {
            const Reading reading = readCaption(window, widget, caption);
            ++checked;
            if (reading.ratio < kReadable)
                faults << QStringLiteral("%1 / %2 / %3%4: %5 on %6, %7:1")
                              .arg(skin, windowName, nameOf(widget, caption.get()), QString::fromLatin1(state), reading.text.name(),
                                   reading.background.name())
                              .arg(reading.ratio, 0, 'f', 2);
        };
        measure("");
        if (auto* link = qobject_cast<lw::LinkLabel*>(widget)) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(link, &enter);
            measure(" (mouse over)");
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(link, &leave);
        }
    }
}

// Every window of the program, made once and shown, then drawn under each skin of the
// pack in turn: every caption (labels, links also under the mouse, check boxes, radio
// buttons, buttons and group titles) reads at 4.5:1 or more against what it is drawn on.
TEST(SkinContrast, EveryCaptionOfEveryWindowIsReadableInEverySkin)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QStringList skins = QDir(pack.folder).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name);
    ASSERT_EQ(skins.size(), 60);

    lw::SkinEngine engine;
    lw::test::EveryWindow every(pack, engine);
    const std::vector<QWidget*>& windows = every.windows;

    QStringList faults;
    int checked = 0;
    QElapsedTimer clock;
    clock.start();
    for (const QString& skin : skins) {
        engine.apply(pack.file(skin));
        QCoreApplication::processEvents();
        for (QWidget* window : windows)
            checkCaptions(window, skin, faults, checked);
    }
    RecordProperty("captions_checked", checked);
    RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));
    EXPECT_GT(checked, 60 * 50) << "the windows' captions were found";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " captions are hard to read:\n"
                                  << faults.mid(0, 40).join(QLatin1Char('\n')).toStdString();
}

// The colour most of the window is drawn in: its background.
QColor mostDrawnColour(QWidget* window)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x]];
    }
    return QColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first);
}

// On a dark desktop the default skin is dark too: it takes the desktop's palette, and every
// caption of every window reads on what it is drawn on.
TEST(SkinContrast, TheDefaultSkinWearsADarkDesktopsPaletteReadably)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x3a3a3a), QColor(0x2d2d2d));
    dark.setColor(QPalette::WindowText, QColor(0xe6e6e6));
    dark.setColor(QPalette::ButtonText, QColor(0xe6e6e6));
    dark.setColor(QPalette::Text, QColor(0xf0f0f0));
    dark.setColor(QPalette::Base, QColor(0x1e1e1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x262626));
    dark.setColor(QPalette::Highlight, QColor(0x3d7ac6));
    dark.setColor(QPalette::HighlightedText, QColor(0xffffff));
    // As some dark desktops leave them: links too dark to read, which the skin engine mends.
    dark.setColor(QPalette::Link, QColor(0x0000ff));
    dark.setColor(QPalette::LinkVisited, QColor(0x800080));
    QApplication::setPalette(dark);
    QStringList faults;
    int checked = 0;
    {
        lw::SkinEngine engine; // made on the desktop's palette, as at start
        ASSERT_TRUE(engine.apply(pack.file(QStringLiteral("00-default.skn"))));
        lw::test::EveryWindow every(pack, engine);
        QCoreApplication::processEvents();
        const QColor background = mostDrawnColour(every.main.window.get());
        EXPECT_LT(lw::relativeLuminance(background), 0.1) << background.name().toStdString();
        for (QWidget* window : every.windows)
            checkCaptions(window, QStringLiteral("00-default on a dark desktop"), faults, checked);
    }
    QApplication::setPalette(before);
    EXPECT_GT(checked, 50) << "the windows' captions were found";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " captions are hard to read:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
