#pragma once

#include <QLabel>
#include <QUrl>

#include "ui/url_opener.h"

namespace lw {

// A link that looks like one: hand cursor, aqua while the mouse is over it, blue once
// visited; a click opens the address with the desktop.
class UrlLabel : public QLabel {
    Q_OBJECT
public:
    UrlLabel(const QString& caption, const QUrl& url, UrlOpener opener, QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setColour(const QColor& colour);

    QUrl url_;
    UrlOpener opener_;
    bool visited_ = false;
};

} // namespace lw
