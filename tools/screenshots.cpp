// Draws every window and writes each as a PNG, so the layouts can be checked by eye:
// usage listwright-screenshots [--dark] OUTDIR. The windows speak the language of the locale,
// at the scale the environment asks for (QT_SCALE_FACTOR); --dark gives them a dark desktop
// palette under the default skin. One pinned font draws every picture, whatever the machine.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QProcess>
#include <QSplitter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <string_view>

#include "library/library_location.h"
#include "demo_library.h"
#include "sample_window.h"
#include "ui/dialogs/compare_options_dialog.h"
#include "ui/library/library_choice_dialog.h"
#include "ui/library/library_window.h"
#include "ui/skins/skin_chooser_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_notice_dialog.h"
#include "ui/tree_view/file_tree_model.h"
#include "ui/tree_view/print_tree_view_window.h"
#include "ui/widgets/application_setup.h"
#include "ui/widgets/translations.h"

namespace {

bool save(QWidget* widget, const QString& file)
{
    const bool saved = widget->grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    return saved;
}

// Runs `command`, which opens modal windows one after another; each is drawn, saved under
// the next name and closed.
bool saveModalWindows(const std::function<void()>& command, QStringList files)
{
    bool allSaved = true;
    QTimer poll;
    QWidget* last = QApplication::activeModalWidget(); // the window the command runs in
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == last || files.isEmpty())
            return;
        last = modal;
        settle(150);
        allSaved = save(modal, files.takeFirst()) && allSaved;
        modal->close();
    });
    poll.start(20);
    command();
    return allSaved && files.isEmpty();
}

// The windows' commands, reached as a user reaches them: a button or a menu item by its
// object name.
std::function<void()> clicking(QWidget* window, const char* buttonName)
{
    return [window, buttonName] { window->findChild<QPushButton*>(QString::fromLatin1(buttonName))->click(); };
}

std::function<void()> choosing(QWidget* window, const char* menuItemName)
{
    return [window, menuItemName] { window->findChild<QAction*>(QString::fromLatin1(menuItemName))->trigger(); };
}

// A desktop's dark palette, as a dark desktop theme hands it to the program.
QPalette darkDesktopPalette()
{
    QPalette dark(QColor(0x3a3a3a), QColor(0x2d2d2d));
    dark.setColor(QPalette::WindowText, QColor(0xe6e6e6));
    dark.setColor(QPalette::ButtonText, QColor(0xe6e6e6));
    dark.setColor(QPalette::Text, QColor(0xf0f0f0));
    dark.setColor(QPalette::Base, QColor(0x1e1e1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x262626));
    dark.setColor(QPalette::Highlight, QColor(0x3d7ac6));
    dark.setColor(QPalette::HighlightedText, QColor(0xffffff));
    return dark;
}

} // namespace

int main(int argc, char** argv)
{
    // Times are shown as the catalogues give them, whatever the zone of the machine drawing.
    qputenv("TZ", "UTC");
    QApplication application(argc, argv);
    lw::setUpApplication(application);
    const bool dark = argc == 3 && std::string_view(argv[1]) == "--dark";
    if (argc != 2 && !dark) {
        std::fprintf(stderr, "usage: listwright-screenshots [--dark] OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[argc - 1]));

    // The desktop's font differs from one machine to the next: the pictures take one that
    // scripts/setup.sh installs everywhere.
    const QFont pinned(QStringLiteral("DejaVu Sans"), 9);
    if (QFontInfo(pinned).family() != pinned.family()) {
        std::fprintf(stderr, "listwright-screenshots: DejaVu Sans is not installed (fonts-dejavu-core)\n");
        return 1;
    }
    QApplication::setFont(pinned);
    if (dark)
        QApplication::setPalette(darkDesktopPalette());
    const lw::Translations translations(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("translations")), QLocale::system());
    if (QLocale::system().language() == QLocale::German && !translations.programTranslated()) {
        std::fprintf(stderr, "listwright-screenshots: no German translation beside the program\n");
        return 1;
    }

    QTemporaryDir scratch;
    lw::SkinEngine engine;
    // The skin pack as the unpacker beside this program writes it; the windows wear the
    // default skin, which takes the desktop's palette.
    const QString skins = scratch.filePath(QStringLiteral("lw_skins"));
    QDir().mkpath(skins);
    const QString unpacker = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("listwright-skins"));
    bool ok = QProcess::execute(unpacker, {QStringLiteral("-over=all"), skins}) == 0;
    ok = engine.apply(QDir(skins).filePath(QStringLiteral("00-default.skn"))) && ok;
    SampleWindow sample{QDir(scratch.path())};
    lw::MainWindow& window = *sample.window;
    window.show();
    settle(500);
    ok = save(&window, out.filePath(QStringLiteral("main_window.png"))) && ok;
    ok = saveModalWindows(clicking(&window, "cmdNotes"), {out.filePath(QStringLiteral("notes.png"))}) && ok;
    ok = saveModalWindows(choosing(&window, "HowtoFixProblemAccessingHelp1"), {out.filePath(QStringLiteral("help_problem.png"))}) && ok;
    ok = saveModalWindows(choosing(&window, "About1"), {out.filePath(QStringLiteral("about.png"))}) && ok;
    ok = saveModalWindows(choosing(&window, "PrintSetup1"),
                          {out.filePath(QStringLiteral("print_setup.png"))}) &&
        ok;
    window.findChild<QCheckBox*>(QStringLiteral("chkPageHeader"))->setChecked(true);
    ok = saveModalWindows(clicking(&window, "cmdExport"),
                          {out.filePath(QStringLiteral("page_header.png")), out.filePath(QStringLiteral("export_save_dialog.png"))}) &&
        ok;
    window.findChild<QCheckBox*>(QStringLiteral("chkPageHeader"))->setChecked(false);
    ok = saveModalWindows(clicking(&window, "cmdPreview"), {out.filePath(QStringLiteral("preview.png"))}) && ok;
    {
        lw::CompareOptionsDialog compareOptions(&window);
        compareOptions.show();
        settle(150);
        ok = save(&compareOptions, out.filePath(QStringLiteral("compare_options.png"))) && ok;
    }

    // The print tree window over the sample folder, every folder expanded as it comes in,
    // and the preview of its pages.
    lw::PrintTreeViewSetup treeSetup;
    treeSetup.settings = sample.settings.get();
    treeSetup.places = [&] { return std::vector<lw::FolderTreeModel::Place> {{QStringLiteral("Listing"), QFile::encodeName(scratch.filePath(QStringLiteral("Listing")))}}; };
    auto* treeWindow = new lw::PrintTreeViewWindow(&window, std::move(treeSetup));
    QTreeView* tree = treeWindow->tree();
    QObject::connect(treeWindow->model(), &lw::FileTreeModel::folderRead, tree, [tree](const QModelIndex& folder) {
        for (int row = 0; row < tree->model()->rowCount(folder); ++row)
            tree->expand(tree->model()->index(row, 0, folder));
    });
    tree->expand(tree->model()->index(0, 0, tree->model()->index(0, 0)));
    QTimer::singleShot(800, treeWindow, [&] {
        ok = save(treeWindow, out.filePath(QStringLiteral("print_tree_view.png"))) && ok;
        ok = saveModalWindows(clicking(treeWindow, "cmdPreview"), {out.filePath(QStringLiteral("print_tree_view_preview.png"))}) && ok;
        treeWindow->close();
    });
    treeWindow->exec();

    // The library window over a small demo library, drawn in one fixed font so that the
    // manual's picture looks the same wherever it is made: a volume opened, a search typed.
    {
        const QString program = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("listwright"));
        // Filed where a user's own library goes (the script points the data folder into its
        // scratch home), so the window names it as "~/.local/share/…".
        const QString library = QFile::decodeName(lw::defaultLibraryFile().c_str());
        QDir().mkpath(QFileInfo(library).absolutePath());
        ok = makeDemoLibrary(QDir(scratch.filePath(QStringLiteral("demo"))), library, program) && ok;
        const QFont desktopFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        std::string problem;
        const auto location = lw::libraryLocationFrom(QFile::encodeName(library).toStdString(), problem);
        auto* libraryWindow = new lw::LibraryWindow(*location, &window);
        libraryWindow->resize(1000, 520);
        libraryWindow->show();
        if (auto* halves = libraryWindow->findChild<QSplitter*>())
            halves->setSizes({440, 560}); // room for the volumes' columns
        auto* volumes = libraryWindow->findChild<QTreeWidget*>(QStringLiteral("tvVolumes"));
        if (volumes->topLevelItemCount() > 0) {
            QTreeWidgetItem* photos = volumes->topLevelItem(0);
            photos->setExpanded(true);
            if (photos->childCount() > 0)
                photos->child(0)->setExpanded(true);
        }
        auto* find = libraryWindow->findChild<QLineEdit*>(QStringLiteral("edtFind"));
        find->setFocus();
        find->setText(QStringLiteral("*.jpg"));
        settle(800);
        ok = save(libraryWindow, out.filePath(QStringLiteral("library.png"))) && ok;
        libraryWindow->findChild<QTabWidget*>(QStringLiteral("tabLibraryViews"))->setCurrentIndex(1);
        settle(300);
        ok = save(libraryWindow, out.filePath(QStringLiteral("library_duplicates.png"))) && ok;
        {
            lw::LibraryChoiceDialog choice(*location, true, libraryWindow);
            choice.show();
            settle(150);
            ok = save(&choice, out.filePath(QStringLiteral("library_choice.png"))) && ok;
        }
        libraryWindow->close();
        QApplication::setFont(desktopFont);
    }

    // Skins: the chooser at the top and at the end of its list, the notice, and the main
    // window in skins of four characters.
    {
        lw::SkinChooserDialog chooser(skins, engine, &window);
        chooser.show();
        settle(300);
        ok = save(&chooser, out.filePath(QStringLiteral("skin_chooser.png"))) && ok;
        chooser.thumbnails()->setCurrentRow(chooser.thumbnails()->count() - 1);
        chooser.thumbnails()->scrollToBottom();
        settle(150);
        ok = save(&chooser, out.filePath(QStringLiteral("skin_chooser_end.png"))) && ok;
    }
    {
        lw::SkinNoticeDialog notice(&window);
        notice.show();
        settle(150);
        ok = save(&notice, out.filePath(QStringLiteral("skin_notice.png"))) && ok;
    }
    for (const char* skin : {"Ocean", "Carbon", "High Contrast Black", "Carnival"}) {
        const QString name = QString::fromLatin1(skin);
        engine.apply(QDir(skins).filePath(name + QStringLiteral(".skn")));
        settle(200);
        ok = save(&window, out.filePath(QStringLiteral("main_window_skin_%1.png").arg(name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'))))) && ok;
    }
    return ok ? 0 : 1;
}
