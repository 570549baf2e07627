#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>

#include "support/child_process.h"
#include "support/shell_quote.h"
#include "support/temp_tree.h"
#include "ui/every_window.h"
#include "ui/widgets/translations.h"

namespace {

// The desktops the windows are opened on in a probe process of their own, since the scale
// and the screen are fixed when the application object is made.
struct Desktop {
    const char* name;
    const char* scale;
    int screenWidth, screenHeight; // in device pixels
    const char* family;
    int points;
    const char* language = ""; // the windows' language; English when empty
};
constexpr Desktop kDesktops[] = {
    {"Noto Sans 10 on 1366x768", "1", 1366, 768, "Noto Sans", 10},
    {"DejaVu Sans 12 on 1366x768", "1", 1366, 768, "DejaVu Sans", 12},
    {"Noto Sans 10 at scale 2 on 1600x1200", "2", 1600, 1200, "Noto Sans", 10},
    {"DejaVu Sans 12 at scale 2 on 1600x1200", "2", 1600, 1200, "DejaVu Sans", 12},
    // German captions are the longest of the translations.
    {"German, DejaVu Sans 12 on 1366x768", "1", 1366, 768, "DejaVu Sans", 12, "de_DE"},
};

// Widgets that draw their own insides (lists, trees, pages, the parts of a combo box): their
// children are theirs to place.
bool drawsOwnInsides(const QWidget* widget)
{
    return qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QGraphicsView*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

bool insideOwnDrawing(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (drawsOwnInsides(up))
            return true;
    return false;
}

// Shown, and on its parent: a control kept outside on purpose (the chooser's Escape button)
// is no one's to see.
bool shownInParent(const QWidget* widget, const QWidget* window)
{
    return widget->isVisibleTo(window) && !widget->isWindow() && widget->parentWidget() &&
           widget->parentWidget()->rect().intersects(widget->geometry());
}

// A caption that does not fit the rectangle the layout gave its control.
QString cutCaption(QWidget* widget)
{
    const QSize has = widget->size();
    QSize needs;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty())
            return {};
        needs = label->wordWrap() ? QSize(has.width(), label->heightForWidth(has.width())) : label->sizeHint();
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        needs = widget->sizeHint();
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        const QRect text = button->fontMetrics().boundingRect(QRect(), Qt::AlignCenter, button->text().remove(u'&'));
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        needs = QSize(text.width() + icon + 4, text.height());
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        needs = QSize(group->fontMetrics().horizontalAdvance(group->title()) + 8, 0);
    } else {
        return {};
    }
    if (needs.width() <= has.width() && needs.height() <= has.height())
        return {};
    return QStringLiteral("%1 cut: %2x%3 < %4x%5")
        .arg(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName())
        .arg(has.width())
        .arg(has.height())
        .arg(needs.width())
        .arg(needs.height());
}

QString nameOf(const QWidget* widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QStringLiteral("\"%1\"").arg(button->text());
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return QStringLiteral("\"%1\"").arg(label->text().left(20));
    return QString::fromLatin1(widget->metaObject()->className());
}

// What is wrong with a window as laid out: beyond its screen, a caption cut, two controls
// side by side that overlap.
QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    const QString windowName = window->windowTitle().isEmpty() ? window->objectName() : window->windowTitle();
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        faults << QStringLiteral("%1: %2x%3 at %4,%5 is beyond the screen's %6x%7")
                      .arg(windowName)
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y())
                      .arg(area.width())
                      .arg(area.height());
    QList<QWidget*> parents {window};
    parents += window->findChildren<QWidget*>();
    for (QWidget* parent : parents) {
        if (parent != window && (!shownInParent(parent, window) || insideOwnDrawing(parent, window) || parent->window() != window))
            continue;
        QList<QWidget*> siblings;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!shownInParent(child, window) || drawsOwnInsides(parent))
                continue;
            // A scroll area's frame, bars and corner are its own; what it scrolls is checked.
            if (qobject_cast<QAbstractScrollArea*>(parent) && !qobject_cast<QScrollArea*>(parent))
                continue;
            if (const QString cut = cutCaption(child); !cut.isEmpty())
                faults << windowName + ": " + cut;
            siblings << child;
        }
        for (qsizetype i = 0; i < siblings.size(); ++i)
            for (qsizetype j = i + 1; j < siblings.size(); ++j)
                if (siblings[i]->geometry().intersects(siblings[j]->geometry()))
                    faults << QStringLiteral("%1: %2 overlaps %3").arg(windowName, nameOf(siblings[i]), nameOf(siblings[j]));
    }
    return faults;
}

// Run in a probe process only (hence disabled in the suite): every window on the desktop
// the environment describes.
TEST(WindowFitProbe, DISABLED_EveryWindowFitsItsScreenWithEveryCaptionWholeAndNoControlsOverlapping)
{
    const char* family = std::getenv("LW_FIT_FAMILY");
    if (!family)
        GTEST_SKIP() << "run by WindowFit in a process of its own";
    lw::test::testApplication();
    const QFont font(QString::fromUtf8(family), std::atoi(std::getenv("LW_FIT_POINTS")));
    ASSERT_EQ(QFontInfo(font).family(), QString::fromUtf8(family))
        << family << " is not installed: scripts/setup.sh test installs fonts-noto-core and fonts-dejavu-core";
    QApplication::setFont(font);
    const char* language = std::getenv("LW_FIT_LANGUAGE");
    std::optional<lw::Translations> translations;
    if (language && *language) {
        translations.emplace(QStringLiteral(LW_TRANSLATIONS), QLocale(QString::fromUtf8(language)));
        ASSERT_TRUE(translations->programTranslated()) << language;
    }

    lw::test::UnpackedPack pack;
    ASSERT_TRUE(pack.unpacked);
    lw::SkinEngine engine;
    ASSERT_TRUE(engine.apply(pack.file(QStringLiteral("00-default.skn"))));
    lw::test::EveryWindow every(pack, engine);
    for (QWidget* window : every.windows)
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->windowTitle().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    for (QWidget* window : every.windows)
        faults += layoutFaults(window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

std::string ownProgram()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
}

// Every window, on each desktop a user may have: a small screen, a scale of 2, the desktop
// fonts that clipped and overlapped captions of the earlier fixed layouts. Drawn offscreen
// on a screen of that size, and on an X server too where one is installed.
TEST(WindowFit, EveryWindowFitsAtEachScaleAndFont)
{
    lw::test::TempTree scratch;
    const bool haveXvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    for (const Desktop& desktop : kDesktops) {
        const std::string screens = scratch.path(std::string("screen-") + desktop.scale + ".json");
        scratch.file(std::string("screen-") + desktop.scale + ".json",
                     "{\"windowFrameMargins\": false, \"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " +
                         std::to_string(desktop.screenWidth) + ", \"height\": " + std::to_string(desktop.screenHeight) +
                         ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
        const std::string environment = "QT_SCALE_FACTOR=" + std::string(desktop.scale) + " LW_FIT_FAMILY=" +
                                        lw::test::quoted(desktop.family) + " LW_FIT_POINTS=" + std::to_string(desktop.points) +
                                        " LW_FIT_LANGUAGE=" + lw::test::quoted(desktop.language);
        const std::string probe = lw::test::quoted(ownProgram()) + " --gtest_also_run_disabled_tests --gtest_filter=WindowFitProbe.* 2>&1";
        struct Display {
            const char* name;
            std::string command;
        };
        std::vector<Display> displays = {
            {"offscreen", "env QT_QPA_PLATFORM=" + lw::test::quoted("offscreen:configfile=" + screens) + " " + environment + " " + probe}};
        if (haveXvfb)
            displays.push_back({"Xvfb", "env QT_QPA_PLATFORM=xcb " + environment + " xvfb-run -a -s " +
                                            lw::test::quoted("-screen 0 " + std::to_string(desktop.screenWidth) + "x" +
                                                                 std::to_string(desktop.screenHeight) + "x24") +
                                            " " + probe});
        for (const Display& display : displays) {
            const lw::test::ShellOutput run = lw::test::shellOutput(display.command);
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0 && run.output.find("[  PASSED  ] 1 test") != std::string::npos)
                << desktop.name << " (" << display.name << "):\n"
                << run.output;
        }
    }
}

} // namespace
