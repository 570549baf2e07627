/*
 * Puts a real main window on throwaway settings and drives it by button name, while saveAs
 * supplies the answer to the modal save dialog that such a click can bring up.
 */
#include "bench_window.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace lw::bench {

BenchWindow::BenchWindow(const char* folder)
{
    const QString settingsFile = scratch_.filePath(QStringLiteral("Tabulist.conf"));
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the value is on disk before the backend below is given the same path.
    QSettings(settingsFile, QSettings::IniFormat).setValue(QStringLiteral("OpenExport"), 0);
    settings_ = std::make_unique<QSettingsBackend>(settingsFile.toStdString());
    MainWindowSetup setup;
    setup.settings = settings_.get();
    setup.arguments = {folder};
    window_ = std::make_unique<MainWindow>(std::move(setup));
    window_->show();
    shown_ = QTest::qWaitForWindowExposed(window_.get());
}

void BenchWindow::click(const char* buttonName)
{
    window_->findChild<QPushButton*>(QString::fromLatin1(buttonName))->click();
}

// Both arguments are captured by value, so the step can outlive this call; whatever onAccept
// itself refers to must still exist when the dialog is answered.
test::ModalAnswers::Step saveAs(const QString& path, const std::function<void()>& onAccept)
{
    return [path, onAccept](QWidget* modal) {
        modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        onAccept();
        static_cast<QDialog*>(modal)->accept();
    };
}

} // namespace lw::bench
