#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "app/manual_lookup.h"

namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file)
{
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

    touch(beside);
    EXPECT_EQ(lw::findManual(bin.string()), beside.string());
}

TEST(ManualLookup, AFolderNamedLikeTheManualIsNoManual)
{
    QTemporaryDir dir;
    const fs::path bin = fs::path(dir.path().toStdString()) / "bin";
    fs::create_directories(bin / "TABULIST.html");
    EXPECT_EQ(lw::findManual(bin.string()), std::nullopt);
}

} // namespace
