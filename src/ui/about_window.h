/*
 * Declares a dialog constructed from a parent widget and a UrlOpener.
 */
#pragma once

#include <QDialog>

#include "ui/url_opener.h"

namespace lw {

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(QWidget* parent, UrlOpener opener);
};

} // namespace lw
