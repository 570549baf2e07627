#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTest>

#include "support/temp_tree.h"
#include "support/window_support.h"
#include "ui/tree_view/folder_files_model.h"

namespace {

QStringList shownNames(const lw::FolderFilesModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

// Each change of folder and each change inside the watched one makes the list anew: the
// tester checks the model after every one of them.
TEST(FolderFilesModel, StaysConsistentWhileItsFolderIsReadSortedAndReadAgain)
{
    lw::test::testApplication();
    lw::test::TempTree scratch;
    for (const char* name : {"one/c.txt", "one/b.txt", "one/a.txt", "one/skip.png", "one/sub/inner.txt", "two/only.txt"})
        scratch.file(name);
    lw::FolderFilesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setMasks(QStringLiteral("*.txt"));

    // In order of their names, whatever the order of the folder; no folders, no other masks' files.
    ASSERT_TRUE(model.setFolder(QByteArray::fromStdString(scratch.path("one"))));
    EXPECT_EQ(shownNames(model), QStringList({"a.txt", "b.txt", "c.txt"}));

    scratch.file("one/a2.txt");
    const QStringList grown {"a.txt", "a2.txt", "b.txt", "c.txt"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames(model) == grown; }, 5000)) << shownNames(model).join(' ').toStdString();

    EXPECT_TRUE(model.setFolder(QByteArray::fromStdString(scratch.path("two"))));
    EXPECT_EQ(shownNames(model), QStringList({"only.txt"}));
    EXPECT_FALSE(model.setFolder(QByteArray::fromStdString(scratch.path("missing"))));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.setFolder({}));
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
