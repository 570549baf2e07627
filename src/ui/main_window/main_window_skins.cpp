// The main window's part in skins: the skin folder filled at start, the stored skin
// applied, the notice, and the chooser behind "Select Skin".
#include <QFileInfo>

#include "ui/main_window/main_window.h"
#include "ui/skins/skin_chooser_dialog.h"
#include "ui/skins/skin_engine.h"
#include "ui/skins/skin_notice_dialog.h"

namespace lw {

void MainWindow::startSkins()
{
    if (!setup_.skins)
        return;
    unpackSkins(*setup_.skins);
    skinEngine_ = std::make_unique<SkinEngine>();
}

void MainWindow::applyStoredSkin(const std::string& storedValue)
{
    skinFileName_ = storedValue;
    if (!skinEngine_)
        return;
    skinEngine_->apply(skinFileFor(setup_.skins->folder, storedValue));
    skinFileName_ = QFileInfo(skinEngine_->currentFile()).fileName().toStdString();
}

void MainWindow::showSkinNotice()
{
    if (setup_.skins && setup_.skins->showNotice)
        showSkinNoticeUnlessTurnedOff(settings_, this);
}

void MainWindow::onSelectSkin()
{
    if (!skinEngine_)
        return;
    SkinChooserDialog chooser(setup_.skins->folder, *skinEngine_, this);
    chooser.exec();
    skinFileName_ = QFileInfo(skinEngine_->currentFile()).fileName().toStdString();
}

} // namespace lw
