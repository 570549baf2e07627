/*
 * Turns the text given for the library into a LibraryLocation. The scheme at its start decides: a
 * PostgreSQL URL is taken apart, anything else is a file name, and empty text means the default
 * file. On failure the reason goes into problem and nothing is returned.
 */
#include "library/library_location.h"

#include <QUrl>
#include <QUrlQuery>
#include <cstdlib>
#include "platform/shown_text.h"

namespace lw {
namespace {

std::string text(const QString& value)
{
    return value.toUtf8().toStdString();
}

} // namespace

std::string defaultLibraryFile()
{
    // XDG base directories: a relative value is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (data && data[0] == '/')
        return std::string(data) + "/listwright/library.sqlite";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/listwright/library.sqlite";
    return {};
}

std::optional<LibraryLocation> libraryLocationFrom(const std::string& given, std::string& problem)
{
    LibraryLocation location;
    if (!given.starts_with("postgresql://") && !given.starts_with("postgres://")) {
        location.file = given.empty() ? defaultLibraryFile() : given;
        if (location.file.empty()) {
            problem = translate("lw::Library", "no place for the library: neither XDG_DATA_HOME nor HOME is set; give --library FILE");
            return std::nullopt;
        }
        location.shown = location.file;
        location.address = location.file;
        return location;
    }
    const QUrl url(QString::fromUtf8(given.c_str()), QUrl::StrictMode);
    // The path of a URL ending in "/team" is "/team", so the slash is cut off. A second slash, as
    // in "/a/b", is refused.
    const QString database = url.path().mid(1);
    if (!url.isValid() || database.isEmpty() || database.contains(QLatin1Char('/'))) {
        problem = translate("lw::Library", "--library takes postgresql://[USER@]HOST[:PORT]/DATABASE or a file name");
        return std::nullopt;
    }
    location.postgres = true;
    location.database = text(database);
    location.host = text(url.host());
    location.port = url.port(-1);
    location.user = text(url.userName());
    location.password = text(url.password());
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host")))
        location.host = text(query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded));
    if (query.hasQueryItem(QStringLiteral("port"))) {
        bool number = false;
        location.port = query.queryItemValue(QStringLiteral("port")).toInt(&number);
        if (!number) {
            problem = translate("lw::Library", "--library: the port is no number");
            return std::nullopt;
        }
    }
    if (query.hasQueryItem(QStringLiteral("password")))
        location.password = text(query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded));
    // The password is handed on, never shown nor kept: what is kept names the library again,
    // and libpq finds the password in ~/.pgpass or PGPASSWORD, or the user gives it again.
    QUrl withoutPassword = url;
    // A password can stand in the user part or in the query, so both are emptied before the two
    // texts below are made.
    withoutPassword.setPassword(QString());
    QUrlQuery rest = query;
    rest.removeAllQueryItems(QStringLiteral("password"));
    if (rest.isEmpty())
        withoutPassword.setQuery(QString());
    else
        withoutPassword.setQuery(rest);
    location.shown = text(withoutPassword.toString());
    // Fully encoded, so that it can be parsed again later; the text above is for reading.
    location.address = text(withoutPassword.toString(QUrl::FullyEncoded));
    return location;
}

} // namespace lw
