/*
 * Installs Qt's translator and then the program's, and sets the layout direction; the destructor
 * undoes both. Qt searches the translator installed last first, so the program's texts win over
 * Qt's.
 */
#include "ui/widgets/translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lw {

Translations::Translations(const QString& folder, const QLocale& locale)
{
    const auto install = [this, &locale](const QString& name, const QString& where) {
        auto translator = std::make_unique<QTranslator>();
        // An empty folder is refused here because load() would search the current directory
        // instead. load() goes from specific to general names, so de_AT can be served by
        // listwright_de.qm.
        if (where.isEmpty() || !translator->load(locale, name, QStringLiteral("_"), where))
            return false;
        QCoreApplication::installTranslator(translator.get());
        installed_.push_back(std::move(translator));
        return true;
    };
    install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    programTranslated_ = install(QStringLiteral("listwright"), folder);
    // Set rather than left to Qt's guess from the translations, so that it holds without one.
    QGuiApplication::setLayoutDirection(locale.textDirection());
}

Translations::~Translations()
{
    for (const auto& translator : installed_)
        QCoreApplication::removeTranslator(translator.get());
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace lw
