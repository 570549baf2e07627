#pragma once

#include <QDialog>

#include "ui/widgets/url_opener.h"

namespace lw {

// What to do when Help > Contents shows nothing: the manual is a web page that the
// desktop hands to the default browser.
class HelpProblemDialog : public QDialog {
    Q_OBJECT
public:
    HelpProblemDialog(QWidget* parent, UrlOpener opener);

private:
    void onGetUpdateClicked();

    UrlOpener opener_;
};

} // namespace lw
