/*
 * Declares a dialog that deletes itself when closed: create it with new.
 */
#pragma once

#include <QDialog>

#include "ui/widgets/url_opener.h"

namespace lw {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, UrlOpener opener);
};

} // namespace lw
