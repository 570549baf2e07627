#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

#include "platform/settings_backend.h"
#include "support/listing_fixture.h"
#include "support/window_support.h"
#include "ui/main_window/main_window.h"

namespace lw::test {

// A main window over a settings file of the test's own; what it hands to the desktop to
// open is recorded instead.
struct WindowUnderTest {
    explicit WindowUnderTest(const std::string& settingsFile, const QStringList& arguments = {},
                             std::function<LocaleInfo()> locale = &usLocale)
        : WindowUnderTest(settingsFile, bytesOf(arguments), std::move(locale))
    {
    }

    // Arguments as the system hands them over, valid UTF-8 or not.
    WindowUnderTest(const std::string& settingsFile, std::vector<std::string> arguments,
                    std::function<LocaleInfo()> locale = &usLocale)
        : settings(settingsFile)
    {
        testApplication();
        MainWindowSetup setup;
        setup.settings = &settings;
        setup.arguments = std::move(arguments);
        setup.locale = std::move(locale);
        setup.helpFile = QStringLiteral("/nonexistent/TABULIST.html");
        setup.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return opens;
        };
        window = std::make_unique<MainWindow>(std::move(setup));
    }

    static std::vector<std::string> bytesOf(const QStringList& arguments)
    {
        std::vector<std::string> bytes;
        for (const QString& argument : arguments)
            bytes.push_back(QFile::encodeName(argument).toStdString());
        return bytes;
    }

    template <typename Control>
    Control* control(const char* name) const
    {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The window's commands are reached as a user reaches them: the button with this object
    // name clicked, or the menu item with this object name chosen.
    void click(const char* buttonName) const
    {
        if (auto* button = control<QAbstractButton>(buttonName))
            button->click();
    }
    void choose(const char* menuItemName) const
    {
        auto* item = window->findChild<QAction*>(QString::fromLatin1(menuItemName));
        EXPECT_NE(item, nullptr) << menuItemName;
        if (item)
            item->trigger();
    }

    QSettingsBackend settings;
    std::vector<QUrl> opened;
    bool opens = true;
    std::unique_ptr<MainWindow> window;
};

// For state the event loop fills in (a file list, a model): waits until `read()` equals
// `expected`, then reports to GoogleTest, so a wrong expectation fails once the wait is
// over. Use as EXPECT_TRUE(becomesEqual(...)).
template <typename Read, typename Value>
::testing::AssertionResult becomesEqual(Read read, const Value& expected, int timeoutMs = 5000)
{
    if (QTest::qWaitFor([&] { return read() == expected; }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << timeoutMs << " ms the value is " << ::testing::PrintToString(read())
                                         << ", expected " << ::testing::PrintToString(expected);
}

// Runs `command` and, at the first moment the run offers Cancel, `duringRun`.
inline void duringTheRun(MainWindow& window, const std::function<void()>& command, const std::function<void()>& duringRun)
{
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!done && window.statusText(1) == " Cancel") {
            done = true;
            duringRun();
        }
    });
    poll.start(0);
    command();
    EXPECT_TRUE(done) << "the run ended before it handled any input";
}

} // namespace lw::test
