/*
 * Checks where the manual and the translations are looked up, given the folder of the executable.
 * Each test builds a throwaway prefix, passes its bin folder to the lookup and compares the path
 * that comes back. Candidates are added from the least preferred to the most preferred, so each
 * later answer shows one place winning over another that still exists.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "app/manual_lookup.h"
#include "app/translation_lookup.h"

namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file)
{
    // An output stream creates no folders, so the parents have to exist first.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<html></html>";
}

// An installation laid out as the install rules lay it out: <prefix>/bin and <prefix>/share.
TEST(ManualLookup, BesideTheExecutableFirstThenTheInstalledDataFolder)
{
    QTemporaryDir dir;
    const fs::path prefix = dir.path().toStdString();
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    const fs::path installed = prefix / "share/listwright/TABULIST.html";
    const fs::path beside = bin / "TABULIST.html";

    EXPECT_EQ(lw::findManual(bin.string()), std::nullopt);

    touch(installed);
    EXPECT_EQ(lw::findManual(bin.string()), installed.string());

    // The installed copy is still there, so this answer proves precedence and not just presence.
    touch(beside);
    EXPECT_EQ(lw::findManual(bin.string()), beside.string());
}

TEST(ManualLookup, AFolderNamedLikeTheManualIsNoManual)
{
    QTemporaryDir dir;
    const fs::path bin = fs::path(dir.path().toStdString()) / "bin";
    // The name exists but is a folder, so a mere existence check would wrongly accept it.
    fs::create_directories(bin / "TABULIST.html");
    EXPECT_EQ(lw::findManual(bin.string()), std::nullopt);
}

// The translations are found as the manual is: beside the executable in a build, else in
// the installation's data folder.
TEST(TranslationLookup, BesideTheExecutableFirstThenTheInstalledDataFolder)
{
    QTemporaryDir dir;
    const fs::path prefix = dir.path().toStdString();
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(lw::findTranslations(bin.string()), std::nullopt);

    // The expected answer is the folder, not the .qm file put in it.
    const fs::path installed = prefix / "share/listwright/translations";
    touch(installed / "listwright_de.qm");
    EXPECT_EQ(lw::findTranslations(bin.string()), installed.string());

    touch(bin / "translations/listwright_de.qm");
    EXPECT_EQ(lw::findTranslations(bin.string()), (bin / "translations").string());
}

} // namespace
