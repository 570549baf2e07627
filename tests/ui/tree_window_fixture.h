/*
 * Builds a small folder tree on disk and opens a print tree window over it, so that tests can
 * expand folders, read column texts and click headers as a user would. A test calls open() first,
 * since the other helpers reach the window through the pointer it sets. expand() then walks down
 * by shown names and hands back an index that child() and column() can take as their parent.
 */
#pragma once

#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include "platform/settings_backend.h"
#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/tree_view/file_tree_model.h"
#include "ui/tree_view/print_tree_view_window.h"

namespace lw::test {

using Texts = std::vector<QString>;

// Fixed, so that the window's texts do not depend on the locale of the machine running the tests.
inline const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);

// A folder "Docs" with three files of telling sizes and names that differ in case, and a
// subfolder; the window's one place is the scratch tree.
struct TreeWindow {
    TreeWindow()
    {
        testApplication();
        tree.file("Docs/a.txt", "x");
        tree.file("Docs/B.txt", std::string(1536, 'x'));
        tree.sparseFile("Docs/c.bin", 5'000'000);
        tree.file("Docs/Sub/inner.txt");
    }
    ~TreeWindow()
    {
        if (window)
            window->close();
        // close() may only schedule the window's deletion, and no event loop runs here to carry it
        // out. Delivering it now lets the window go while the settings and tree members still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    PrintTreeViewWindow* open(const QByteArray& startFolder = {})
    {
        PrintTreeViewSetup setup;
        setup.settings = &settings;
        setup.startFolder = startFolder;
        // The root is captured by value, and "Tree" is the name expand() looks up first.
        setup.places = [root = QByteArray::fromStdString(tree.root())] { return std::vector<FolderTreeModel::Place> {{"Tree", root}}; };
        setup.locale = kUnitedStates;
        window = new PrintTreeViewWindow(nullptr, std::move(setup));
        window->show();
        return window;
    }

    template <typename Control>
    Control* control(const char* name) const
    {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    FileTreeModel& model() const { return *window->model(); }

    // The child of `parent` shown as `name`.
    QModelIndex child(const QModelIndex& parent, const QString& name) const
    {
        // Only rows already read in are seen; a missing name gives an invalid index.
        for (int row = 0; row < model().rowCount(parent); ++row) {
            if (model().index(row, 0, parent).data().toString() == name)
                return model().index(row, 0, parent);
        }
        return {};
    }

    // Expands Computer > Tree > each of `names` as a click on its button does, waiting for
    // every folder to come in.
    QModelIndex expand(const QStringList& names) const
    {
        QModelIndex at = model().computerIndex();
        for (const QString& name : QStringList {"Tree"} + names) {
            at = child(at, name);
            EXPECT_TRUE(at.isValid()) << name.toStdString();
            window->tree()->expand(at);
            // Children come in through the event loop, so the next name can be looked up only once
            // reading has ended; each level gets up to 5 seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !model().reading() && !model().canFetchMore(at); }, 5000)) << name.toStdString();
        }
        return at;
    }

    Texts column(const QModelIndex& parent, int column) const
    {
        Texts texts;
        for (int row = 0; row < model().rowCount(parent); ++row)
            texts.push_back(model().index(row, column, parent).data().toString());
        return texts;
    }

    void clickHeader(int column) const
    {
        QHeaderView* header = window->tree()->header();
        // A section that starts at 100 and is 80 wide is clicked at x = 140.
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }

    TempTree tree;
    // Declared after tree, whose path it needs at construction.
    QSettingsBackend settings {tree.path("Tabulist.conf")};
    QPointer<PrintTreeViewWindow> window;
};

} // namespace lw::test
