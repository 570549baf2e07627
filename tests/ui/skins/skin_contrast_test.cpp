#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>

#include "print/picture_document.h"
#include "support/temp_tree.h"
#include "support/window_under_test.h"
#include "ui/about_dialog.h"
#include "ui/export_options_panel.h"
#include "ui/help_problem_dialog.h"
#include "ui/link_label.h"
#include "ui/notes_dialog.h"
#include "ui/page_header_dialog.h"
#include "ui/preview_window.h"
#include "ui/printer_setup_dialog.h"
#include "ui/skins/skin_chooser_dialog.h"
#include "ui/skins/skin_colours.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_notice_dialog.h"
#include "ui/skins/skin_test_support.h"
#include "ui/tree_window_fixture.h"

namespace {

using lw::contrastRatio;

// The least contrast a caption may have with its background.
constexpr double kReadable = 4.5;

// The weakest text colour drawn in `area` of `image`, as a contrast ratio against the
// area's background (its most frequent colour). Smoothed glyph edges blend the text colour
// into the background, so their colours lie on the line between the two: a colour on the
// line from the background to a stronger colour already seen is an edge and is passed
// over. What remains are the colours the text is drawn in; a few stray pixels do not
// count. An area with no text colour at all (text drawn in the background's colour) gives
// 1.
double weakestTextContrast(const QImage& image, const QRect& area, QColor* background, QColor* text)
{
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) & 0xffffff];
    if (counts.empty())
        return 1;
    const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    *background = QColor(ground);
    std::vector<std::pair<double, QRgb>> candidates;
    for (const auto& [rgb, count] : counts) {
        if (rgb != ground && count >= 3)
            candidates.emplace_back(contrastRatio(QColor(rgb), *background), rgb);
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    const auto onEdgeOf = [&](QRgb colour, QRgb strong) {
        const double d[3] = {double(qRed(strong)) - qRed(ground), double(qGreen(strong)) - qGreen(ground), double(qBlue(strong)) - qBlue(ground)};
        const double p[3] = {double(qRed(colour)) - qRed(ground), double(qGreen(colour)) - qGreen(ground), double(qBlue(colour)) - qBlue(ground)};
        const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (length == 0)
            return false;
        const double t = (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length;
        if (t < -0.02 || t > 1.02)
            return false;
        double off = 0;
        for (int i = 0; i < 3; ++i)
            off += (p[i] - t * d[i]) * (p[i] - t * d[i]);
        return off <= 12 * 12;
    };
    std::vector<QRgb> strong;
    double weakest = 0;
    for (const auto& [ratio, rgb] : candidates) {
        if (std::any_of(strong.begin(), strong.end(), [&](QRgb s) { return onEdgeOf(rgb, s); }))
            continue;
        strong.push_back(rgb);
        weakest = ratio;
        *text = QColor(rgb);
    }
    return strong.empty() ? 1 : weakest;
}

// Where a widget draws its caption, in its own coordinates; empty for widgets that show no
// caption. Boxes and frames are left out, only the text's own area counts.
QRect captionArea(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().trimmed().isEmpty() ? QRect() : label->contentsRect();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text().trimmed().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(button))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(button))
            element = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton*>(button))
            return {};
        const QRect contents = button->style()->subElementRect(element, &option, button);
        return element == QStyle::SE_PushButtonContents ? contents.adjusted(2, 2, -2, -2) : contents;
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if (group->title().trimmed().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    return {};
}

QString nameOf(QWidget* widget)
{
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        text = group->title();
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text.left(30).simplified());
}

// Every caption of `window` as drawn, checked against its own background.
void checkCaptions(QWidget* window, const QString& skin, QStringList& faults, int& checked)
{
    const QImage drawn = window->grab().toImage();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        QRect area = captionArea(widget);
        if (area.isEmpty())
            continue;
        area = QRect(widget->mapTo(window, area.topLeft()), area.size()).intersected(window->rect());
        if (area.isEmpty())
            continue; // placed outside the window on purpose (the chooser's Escape button)
        const auto measure = [&](const char* state) {
            QColor background, text;
            const QImage image = window->grab().toImage();
            const double ratio = weakestTextContrast(image, area, &background, &text);
            ++checked;
            if (ratio < kReadable)
                faults << QStringLiteral("%1 / %2 / %3%4: %5 on %6, %7:1")
                              .arg(skin, window->objectName().isEmpty() ? window->windowTitle() : window->objectName(), nameOf(widget),
                                   QString::fromLatin1(state), text.name(), background.name())
                              .arg(ratio, 0, 'f', 2);
        };
        if (auto* link = qobject_cast<lw::LinkLabel*>(widget)) {
            measure("");
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(link, &enter);
            measure(" (mouse over)");
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(link, &leave);
            continue;
        }
        QColor background, text;
        const double ratio = weakestTextContrast(drawn, area, &background, &text);
        ++checked;
        if (ratio < kReadable)
            faults << QStringLiteral("%1 / %2 / %3: %4 on %5, %6:1")
                          .arg(skin, window->objectName().isEmpty() ? window->windowTitle() : window->objectName(), nameOf(widget),
                               text.name(), background.name())
                          .arg(ratio, 0, 'f', 2);
    }
}

// Every window of the program, made once and shown, then drawn under each skin of the
// pack in turn: every caption (labels, links also under the mouse, check boxes, radio
// buttons, buttons and group titles) reads at 4.5:1 or more against what it is drawn on.
// Disabled until the measure is sharper: it still counts a checked box's fill, a button's
// gradient and the lighter edges of small bold titles as text colours, so it reports
// captions that read well (and may hide real faults among them).
TEST(SkinContrast, DISABLED_EveryCaptionOfEveryWindowIsReadableInEverySkin)
{
    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    const QStringList skins = QDir(pack.folder).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name);
    ASSERT_EQ(skins.size(), 60);

    lw::SkinEngine engine;
    lw::test::WindowUnderTest main(pack.scratch.path("Tabulist.conf"));
    lw::test::TreeWindow tree;
    tree.open();
    const lw::UrlOpener opener = [](const QUrl&) { return true; };
    QPrinter printer(QPrinter::HighResolution);
    lw::PictureDocument document({600, 600, 6600, 0, 5100});
    document.beginPage();
    document.endPage();
    lw::ExportOptionsPanel panel;
    std::vector<std::unique_ptr<QWidget>> owned;
    owned.emplace_back(new lw::NotesDialog(nullptr));
    owned.emplace_back(new lw::AboutDialog(nullptr, opener));
    owned.emplace_back(new lw::HelpProblemDialog(nullptr, opener));
    owned.emplace_back(new lw::SkinNoticeDialog(nullptr));
    owned.emplace_back(new lw::SkinChooserDialog(pack.folder, engine, nullptr));
    owned.emplace_back(new lw::PageHeaderDialog(nullptr));
    owned.emplace_back(new lw::PrinterSetupDialog(printer, nullptr));
    owned.emplace_back(new lw::PreviewWindow(document, printer, {}, nullptr));
    std::vector<QWidget*> windows = {main.window.get(), tree.window.data(), &panel};
    for (const auto& window : owned) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        windows.push_back(window.get());
    }
    for (QWidget* window : windows)
        window->show();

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
    for (QWidget* window : windows)
        window->hide();
}

} // namespace
