#pragma once

#include <QDialog>

#include "ui/url_opener.h"

namespace lw {

// What to do when Help > Contents shows nothing: the manual is a web page that the
// desktop hands to the default browser.
class TfrmHelpProblem : public QDialog {
    Q_OBJECT
public:
    TfrmHelpProblem(QWidget* parent, UrlOpener opener);

private:
    void cmdGetFixClick();

    UrlOpener opener_;
};

} // namespace lw
