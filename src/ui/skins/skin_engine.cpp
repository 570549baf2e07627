#include "ui/skins/skin_engine.h"

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QWidget>
#include <cstdio>

#include "ui/skins/readable_palette.h"
#include "ui/skins/skin_file.h"
#include "ui/skins/skin_scheme.h"
#include "ui/skins/skin_sheet.h"

namespace lw {
namespace {

constexpr const char* kKeepOwnLook = "keepOwnLook";

bool keepsOwnLook(const QObject* object)
{
    return object->isWidgetType() && object->property(kKeepOwnLook).toBool();
}

} // namespace

SkinEngine::SkinEngine(QObject* parent)
    : QObject(parent), defaultPalette_(QApplication::palette()), defaultStyleSheet_(qApp->styleSheet())
{
    qApp->installEventFilter(this);
}

SkinEngine::~SkinEngine()
{
    setLook(defaultPalette_, defaultStyleSheet_);
}

bool SkinEngine::apply(const QString& skinFile)
{
    current_ = skinFile;
    QString error;
    const std::optional<Skin> skin = readSkinFile(skinFile, defaultPalette_, &error);
    if (!skin) {
        const QString message =
            QCoreApplication::translate("lw::SkinEngine", "the skin %1 cannot be used (%2); the default look stays").arg(skinFile, error);
        std::fprintf(stderr, "listwright: %s\n", message.toUtf8().constData());
        setLook(readablePalette(defaultPalette_), defaultStyleSheet_);
        return false;
    }
    setLook(readablePalette(skin->palette), skin->styleSheet);
    return true;
}

void SkinEngine::keepOwnLook(QWidget* widget)
{
    widget->setProperty(kKeepOwnLook, true);
}

void SkinEngine::setLook(const QPalette& palette, const QString& styleSheet)
{
    // A widget's own style sheet wins over the application's whatever the selectors, so the
    // marked widgets get the same rules drawn in the default colours.
    const bool hasRules = styleSheet.contains(QLatin1Char('{'));
    ownLookSheet_ = hasRules ? skinStyleSheet(skinSchemes().front()) : QString();
    QApplication::setPalette(palette);
    qApp->setStyleSheet(styleSheet);
    for (QWidget* widget : QApplication::allWidgets()) {
        if (keepsOwnLook(widget))
            giveOwnLook(widget);
    }
}

void SkinEngine::giveOwnLook(QWidget* widget) const
{
    // Every role counts as set, so the application's palette no longer reaches the widget.
    QPalette own = defaultPalette_;
    own.setResolveMask(~QPalette::ResolveMask(0));
    widget->setPalette(own);
    if (widget->styleSheet() != ownLookSheet_)
        widget->setStyleSheet(ownLookSheet_);
}

// A widget marked after the skin was applied gets its own look as it is marked.
bool SkinEngine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kKeepOwnLook && keepsOwnLook(watched))
        giveOwnLook(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace lw
