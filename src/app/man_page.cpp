/*
 * Builds a man page as one roff string from three parts joined in order: a fixed head, an OPTIONS
 * section generated from commandLineOptions(), and a fixed tail. The fixed parts are already roff
 * and are appended unchanged, while section names, flags and help from the table pass through
 * roff() first, so that their characters print literally. Each part ends with a newline, which the
 * next one relies on, since a roff request counts only at the start of a line.
 */
#include "app/man_page.h"

#include "app/command_line_options.h"

namespace lw {
namespace {

// Text made safe for roff: backslashes doubled, hyphens made real minus signs (so options can
// be searched for and copied), and a line never starting with a control character.
std::string roff(std::string_view text)
{
    std::string out;
    // The start of the text counts as a line start, because callers put a newline before help
    // lines. After ".B " or ".SS " the extra mark is merely invisible.
    bool lineStart = true;
    for (const char c : text) {
        // A leading dot or apostrophe would make roff read the line as a request and drop it from
        // the page. The zero-width \& goes in front, so ".conf" becomes "\&.conf" and prints as
        // ".conf".
        if (lineStart && (c == '.' || c == '\''))
            out += "\\&";
        // Replacements go straight to the output and are not scanned again, so the backslashes
        // they add are not escaped twice: "-o" becomes "\-o".
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

// Ready-made roff in a raw string: backslashes reach the page as typed, so hyphens in option names
// need their \- by hand. The text must not contain a closing parenthesis directly followed by a
// double quote, which would end the literal. Options mentioned here are not checked against the
// table, so a renamed one has to be changed here too.
constexpr std::string_view kHead = R"(.SH NAME
listwright \- list a directory tree into a text, comma\-delimited, HTML or PDF file
.SH SYNOPSIS
.B listwright
.RI [ FOLDER ]
.br
.B listwright
.I FOLDER
.B \-o
.I FILE
.RI [ options ]
.br
.B listwright
.I FOLDER
.B \-\-pdf
.I FILE
.RI [ options ]
.br
.B listwright \-\-compare
.I CATALOGUE
.RI [ FOLDER "] [" "\-o REPORT" "] [" "\-\-content\-only" "] [" "\-\-ignore\-added" "] [" "\-\-exclude MASKS" ]
.SH DESCRIPTION
Without an output file, Listwright opens its main window with
.I FOLDER
selected (a file or a pattern selects its folder).
With
.B \-o
it writes the listing of
.I FOLDER
and its subfolders into
.I FILE
without a window: one line per file with the facts chosen by the options, under a heading
for each folder, with totals.
With
.B \-\-pdf
it writes the printed listing's pages as a PDF file.
The command line needs no display.
Options start from the defaults, or from the settings the window saved with
.BR \-\-use\-settings ,
and are applied in the order given.
.br
With
.B \-\-compare
it lists
.I FOLDER
(by default the catalogue's own) with the options a JSON catalogue was made with and reports
what was added, removed, changed or moved: each file's type, link target, mode, owner and
group, link count, size, modified time and, where both sides have one, content hash; each
folder's own mode, owner, group and time, and in a directories\-only catalogue its counts.
.I CATALOGUE
may be
.B \-
for standard input, a pipe or FIFO, or gzip\-compressed. What cannot be read on either side is
reported as unreadable, never as removed. The JSON report
.RI ( \-o " REPORT.json" )
is described by
.IR listwright\-compare.schema.json .
)";

// Follows the last option, under the same rules as kHead. In the examples \(dq prints a double
// quote, since a plain one would be taken by the .B macro as grouping its arguments.
constexpr std::string_view kTail = R"(.SH EXIT STATUS
.TP
.B 0
done; with
.BR \-\-compare ,
the folder is as the catalogue says
.TP
.B 1
done, but some folders or files could not be read (each reported on stderr as it came, the
listing written without them); or no display for the main window, or its module (see FILES)
could not be loaded for the window or a PDF
.TP
.B 2
bad usage: an unknown option, a missing or wrong value, no folder, a start folder that
cannot be read; or an output that could not be made or written (standard output included),
or was refused: a link in a shared sticky folder that another user owns, or a link that leads
to nothing
.TP
.B 1, 2 with \-\-compare
1 when the tree differs from the catalogue; 2 when the catalogue cannot be used, or some
entries could not be checked (the report says how many)
.TP
.B 130
cancelled with Ctrl\-C; an output file is left as it was before the run (standard output,
a FIFO or a device holds the whole lines written so far)
.TP
.B 143, 129
cancelled by SIGTERM or SIGHUP, as with Ctrl\-C
.SH ENVIRONMENT
.TP
.B LANG
the locale (or
.BR LC_ALL ,
.BR LC_NUMERIC ,
.BR LC_TIME ,
.BR LC_COLLATE ):
the thousands separator, the form of dates and times, the order of names, and the paper
where nothing else names one (A4 where the locale measures in metric units, else Letter)
.TP
.B TZ
the time zone of the file dates and of the date in each heading
.TP
.B PAPERSIZE
the paper of
.B \-\-pdf
without
.B \-\-paper
when the default printer has none: a name such as a4 or letter
.TP
.B PAPERCONF
the file that names the paper when
.B PAPERSIZE
is not set, instead of
.I /etc/papersize
.TP
.B CUPS_SERVER
the print server asked for the default printer and its paper
.TP
.B XDG_CONFIG_HOME
the folder of the settings file (by default
.IR ~/.config )
.TP
.B XDG_RUNTIME_DIR
the folder of your own where the window unpacks its skins (by default
.IR ~/.cache/listwright );
when it is not set, Qt says so on stderr
.TP
.B DISPLAY
the X display of the main window
.RB ( WAYLAND_DISPLAY
for a Wayland one, or
.B QT_QPA_PLATFORM
to name Qt's platform); the command line needs none
.SH FILES
.TP
.I ~/.config/Quillon/Tabulist.conf
the options the main window saves when it closes, read by
.BR \-\-use\-settings ;
under
.I $XDG_CONFIG_HOME
when that is set
.TP
.I $XDG_RUNTIME_DIR/lw_skins
the skins, written afresh at each start of the window (in
.I ~/.cache/listwright
when
.B XDG_RUNTIME_DIR
is not set)
.TP
.I TABULIST.html
the manual that Help > Contents (F1) opens: beside the executable, or in the installation's
data folder (for example
.IR /usr/share/listwright/TABULIST.html )
.TP
.I listwright\-catalogue.schema.json, listwright\-compare.schema.json
the JSON Schemas of the catalogue's lines and of the compare report's, in the installation's
data folder
.TP
.I listwright\-gui.so
the main window and the PDF output, which the executable loads only for them: beside the
executable, or in the installation's private library folder (for example
.IR /usr/lib/x86_64\-linux\-gnu/listwright/listwright\-gui.so ),
where the skin unpacker
.I listwright\-skins
is kept too
.SH EXAMPLES
.TP
.B listwright ~/Music \-o music.txt
the listing of ~/Music and its subfolders as text
.TP
.B listwright ~/Music \-o music.csv \-\-columns long,size,date \-\-details mp3 \-\-sort size \-\-descending
a comma\-delimited file with each MP3 file's playing time, title, artist and album, largest first
.TP
.B listwright /srv/share \-\-dirs\-only \-\-tree \-o folders.html
one line per folder, indented by depth, with its file count and byte total
.TP
.B listwright ~/Documents \-\-include \(dq*.pdf;*.odt\(dq \-\-from 2024\-01\-01 \-\-pdf documents.pdf
the printed listing of the matching files dated from 2024 on, as a PDF
.TP
.B listwright \-\-compare music.json.gz ~/Music \-\-ignore\-added
what was removed or changed in ~/Music since the catalogue was made
.SH SEE ALSO
The manual,
.IR TABULIST.html .
)";

} // namespace

std::string manPage(std::string_view version)
{
    // The version stands unescaped inside a quoted macro argument, so it must not contain a double
    // quote. The empty third argument is the date.
    std::string page = ".TH LISTWRIGHT 1 \"\" \"Listwright " + std::string(version) + "\" \"User Commands\"\n";
    page += kHead;
    page += ".SH OPTIONS\n";
    // A start value meant to match no real section, not even the empty one, so that options
    // without a section still get their "General" heading when they come first.
    std::string_view section = "\x01";
    for (const CommandLineOption& option : commandLineOptions()) {
        // Skipped before the section is compared, so a section whose options are all unlisted
        // leaves no empty heading.
        if (!option.listed)
            continue;
        // A heading is written at each change of section, so options of one section must stand
        // together in the table or its heading is repeated.
        if (option.section != section) {
            section = option.section;
            page += ".SS " + roff(section.empty() ? std::string_view("General") : section) + "\n";
        }
        // .TP takes the next line as the tag of the entry, so the flags must stay on a single
        // line.
        page += ".TP\n.B " + roff(usageFlags(option)) + "\n";
        const std::string help = usageHelp(option);
        // Takes the help line by line: "ab\ncd" gives "ab" from 0 to 2, then ".br" and "cd" from 3
        // to 5, and stops at 6. Empty help writes nothing, and a final newline adds no blank line.
        for (std::size_t start = 0; start < help.size();) {
            const auto end = std::min(help.find('\n', start), help.size());
            // Roff would otherwise fill the lines into one paragraph; .br keeps the breaks. It is
            // added outside roff(), which would turn it into plain text.
            page += (start > 0 ? ".br\n" : "") + roff(help.substr(start, end - start)) + "\n";
            start = end + 1;
        }
    }
    page += kTail;
    return page;
}

} // namespace lw
