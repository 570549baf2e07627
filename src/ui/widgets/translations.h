#pragma once

#include <QLocale>
#include <QString>
#include <memory>
#include <vector>

class QTranslator;

namespace lw {

// Puts the application into `locale`'s language for as long as it lives: Qt's own texts
// (its dialogs' buttons and labels) from Qt's installed translations, the program's from
// listwright_<language>.qm in `folder`. A language without a translation stays English.
// The windows are mirrored for a right-to-left locale whether or not a translation exists:
// the direction of reading belongs to the locale, not to the texts. Made once the
// application object exists, before any window.
class Translations {
public:
    Translations(const QString& folder, const QLocale& locale);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Whether the program's own texts have a translation into the locale's language.
    bool programTranslated() const { return programTranslated_; }

private:
    std::vector<std::unique_ptr<QTranslator>> installed_;
    bool programTranslated_ = false;
};

} // namespace lw
