<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>lw::AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version 4.1</source>
        <translation>Version 4.1</translation>
    </message>
    <message>
        <source>by %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Email: %1</source>
        <translation>E-Mail: %1</translation>
    </message>
</context>
<context>
    <name>lw::Catalogue</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>%1 is no whole number from 0 to 2^64-1</source>
        <translation>%1 ist keine ganze Zahl von 0 bis 2^64-1</translation>
    </message>
    <message>
        <source>%1 is no whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 is no whole number of 0 or more</source>
        <translation>%1 ist keine ganze Zahl ab 0</translation>
    </message>
    <message>
        <source>%1 is no text</source>
        <translation>%1 ist kein Text</translation>
    </message>
    <message>
        <source>%1 is no base64</source>
        <translation>%1 ist kein Base64</translation>
    </message>
    <message>
        <source>no JSON object: %1</source>
        <translation>kein JSON-Objekt: %1</translation>
    </message>
    <message>
        <source>no JSON object</source>
        <translation>kein JSON-Objekt</translation>
    </message>
    <message>
        <source>&quot;mode&quot; is no file mode</source>
        <translation>„mode“ ist kein Dateimodus</translation>
    </message>
    <message>
        <source>&quot;sha256&quot; is not 64 lowercase hexadecimal digits</source>
        <translation>„sha256“ sind nicht 64 kleingeschriebene Hexadezimalziffern</translation>
    </message>
    <message>
        <source>&quot;unread&quot; is neither true nor false</source>
        <translation>„unread“ ist weder true noch false</translation>
    </message>
    <message>
        <source>no &quot;kind&quot;</source>
        <translation>kein „kind“</translation>
    </message>
    <message>
        <source>no &quot;%1&quot;</source>
        <translation>kein „%1“</translation>
    </message>
    <message>
        <source>a file name must be one name, not a path</source>
        <translation>ein Dateiname muss ein einzelner Name sein, kein Pfad</translation>
    </message>
    <message>
        <source>the file type is none a catalogue has</source>
        <translation>diesen Dateityp kennt ein Katalog nicht</translation>
    </message>
    <message>
        <source>the link&apos;s target type is none a catalogue has</source>
        <translation>diesen Zieltyp eines Links kennt ein Katalog nicht</translation>
    </message>
    <message>
        <source>a second run line</source>
        <translation>eine zweite „run“-Zeile</translation>
    </message>
    <message>
        <source>a line of unknown kind</source>
        <translation>eine Zeile unbekannter Art</translation>
    </message>
    <message>
        <source>no text &quot;%1&quot;</source>
        <translation>kein Text „%1“</translation>
    </message>
    <message>
        <source>&quot;%1Bytes&quot; is no base64</source>
        <translation>„%1Bytes“ ist kein Base64</translation>
    </message>
    <message>
        <source>the catalogue is empty</source>
        <translation>der Katalog ist leer</translation>
    </message>
    <message>
        <source>the catalogue ends inside a line (cut short?)</source>
        <translation>der Katalog endet mitten in einer Zeile (abgeschnitten?)</translation>
    </message>
    <message>
        <source>a line after the totals</source>
        <translation>eine Zeile nach den Summen</translation>
    </message>
    <message>
        <source>a folder begins before the last one ended</source>
        <translation>ein Ordner beginnt, bevor der vorige endete</translation>
    </message>
    <message>
        <source>a folder path outside the start folder</source>
        <translation>ein Ordnerpfad außerhalb des Startordners</translation>
    </message>
    <message>
        <source>the folder is listed twice</source>
        <translation>der Ordner ist zweimal aufgeführt</translation>
    </message>
    <message>
        <source>a file outside any folder</source>
        <translation>eine Datei außerhalb jedes Ordners</translation>
    </message>
    <message>
        <source>the file is listed twice in its folder</source>
        <translation>die Datei ist in ihrem Ordner zweimal aufgeführt</translation>
    </message>
    <message>
        <source>a folder ends that did not begin</source>
        <translation>ein Ordner endet, der nicht begonnen hat</translation>
    </message>
    <message>
        <source>the totals come inside a folder</source>
        <translation>die Summen stehen innerhalb eines Ordners</translation>
    </message>
    <message>
        <source>the catalogue has no totals: the listing was cancelled or the file cut short</source>
        <translation>der Katalog hat keine Summen: die Auflistung wurde abgebrochen oder die Datei abgeschnitten</translation>
    </message>
    <message>
        <source>this is no listwright catalogue</source>
        <translation>das ist kein listwright-Katalog</translation>
    </message>
    <message>
        <source>&quot;format&quot; is no format number</source>
        <translation>„format“ ist keine Formatnummer</translation>
    </message>
    <message>
        <source>of another kind</source>
        <translation>anderer Art</translation>
    </message>
    <message>
        <source>the catalogue is of format %1, written by listwright %2; this listwright %3 reads formats 1 to %4</source>
        <translation>der Katalog hat das Format %1, geschrieben von listwright %2; dieses listwright %3 liest die Formate 1 bis %4</translation>
    </message>
    <message>
        <source>the start folder is no absolute folder path</source>
        <translation>der Startordner ist kein absoluter Ordnerpfad</translation>
    </message>
    <message>
        <source>no options</source>
        <translation>keine Optionen</translation>
    </message>
    <message>
        <source>cannot read the catalogue: %1</source>
        <translation>der Katalog lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>cannot keep the catalogue while it is read: %1</source>
        <translation>der Katalog lässt sich während des Lesens nicht festhalten: %1</translation>
    </message>
    <message>
        <source>cannot open the catalogue: %1</source>
        <translation>der Katalog lässt sich nicht öffnen: %1</translation>
    </message>
    <message>
        <source>the catalogue is a folder</source>
        <translation>der Katalog ist ein Ordner</translation>
    </message>
    <message>
        <source>cannot make a temporary file for the catalogue: %1</source>
        <translation>für den Katalog lässt sich keine temporäre Datei anlegen: %1</translation>
    </message>
    <message>
        <source>line 1: this is no listwright catalogue</source>
        <translation>Zeile 1: das ist kein listwright-Katalog</translation>
    </message>
    <message>
        <source>cannot uncompress the catalogue</source>
        <translation>der Katalog lässt sich nicht entpacken</translation>
    </message>
    <message>
        <source>the compressed catalogue is damaged: %1</source>
        <translation>der komprimierte Katalog ist beschädigt: %1</translation>
    </message>
    <message>
        <source>cannot read back the catalogue: %1</source>
        <translation>der Katalog lässt sich nicht zurücklesen: %1</translation>
    </message>
    <message>
        <source>the current folder cannot be found: %1</source>
        <translation>der aktuelle Ordner ist nicht zu finden: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder that can be listed</source>
        <translation>„%1“ ist kein Ordner, der sich auflisten lässt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>cannot keep the catalogue&apos;s entries in a temporary file: %1: %2</source>
        <translation>die Einträge des Katalogs lassen sich nicht in einer temporären Datei halten: %1: %2</translation>
    </message>
    <message>
        <source>the catalogue&apos;s kept entries are damaged</source>
        <translation>die gehaltenen Einträge des Katalogs sind beschädigt</translation>
    </message>
    <message>
        <source>the catalogue is of format %1, written by listwright %2; this listwright %3 files formats 1 to %4</source>
        <translation>der Katalog hat das Format %1, geschrieben von listwright %2; dieses listwright %3 legt die Formate 1 bis %4 ab</translation>
    </message>
    <message>
        <source>the line is too long for a catalogue</source>
        <translation>die Zeile ist für einen Katalog zu lang</translation>
    </message>
    <message>
        <source>a line of unknown kind &quot;%1&quot;</source>
        <translation>eine Zeile unbekannter Art „%1“</translation>
    </message>
    <message>
        <source>no number &quot;%1&quot;</source>
        <translation>keine Zahl „%1“</translation>
    </message>
    <message>
        <source>a size below zero</source>
        <translation>eine Größe unter null</translation>
    </message>
    <message>
        <source>the new volume got no number</source>
        <translation>der neue Datenträger bekam keine Nummer</translation>
    </message>
    <message>
        <source>the folder got no number</source>
        <translation>der Ordner bekam keine Nummer</translation>
    </message>
</context>
<context>
    <name>lw::CommandLine</name>
    <message>
        <source>no manual (TABULIST.html) beside the executable or in its data folder</source>
        <translation>kein Handbuch (TABULIST.html) neben dem Programm oder in seinem Datenordner</translation>
    </message>
    <message>
        <source>a folder is listed either into the library or into a file (see listwright --help)</source>
        <translation>ein Ordner wird entweder in die Bibliothek oder in eine Datei aufgelistet (siehe listwright --help)</translation>
    </message>
    <message>
        <source>give either -o FILE or --pdf FILE, not both (see listwright --help)</source>
        <translation>entweder -o DATEI oder --pdf DATEI angeben, nicht beides (siehe listwright --help)</translation>
    </message>
    <message>
        <source>give a folder and an output file: listwright FOLDER -o FILE or --pdf FILE (see listwright --help)</source>
        <translation>einen Ordner und eine Ausgabedatei angeben: listwright ORDNER -o DATEI oder --pdf DATEI (siehe listwright --help)</translation>
    </message>
    <message>
        <source>the current folder no longer exists</source>
        <translation>der aktuelle Ordner existiert nicht mehr</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Which files</source>
        <translation>Welche Dateien</translation>
    </message>
    <message>
        <source>What to show</source>
        <translation>Was gezeigt wird</translation>
    </message>
    <message>
        <source>Comma-delimited and HTML files</source>
        <translation>Kommagetrennte und HTML-Dateien</translation>
    </message>
    <message>
        <source>Printed pages (kept in the settings)</source>
        <translation>Gedruckte Seiten (in den Einstellungen gespeichert)</translation>
    </message>
    <message>
        <source>The library of catalogues</source>
        <translation>Die Bibliothek der Kataloge</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>the export file (replaced if it exists, only when complete); &quot;-&quot; for standard output</source>
        <translation>die Exportdatei (eine vorhandene wird ersetzt, erst wenn die neue vollständig ist); „-“ für die Standardausgabe</translation>
    </message>
    <message>
        <source>the format; otherwise from FILE&apos;s extension
(.csv comma-delimited, .htm/.html HTML, .json a catalogue
in JSON Lines, anything else text)</source>
        <translation>das Format; sonst nach der Endung von DATEI (.csv kommagetrennt, .htm/.html HTML, .json ein Katalog in JSON Lines, alles andere Text)</translation>
    </message>
    <message>
        <source>check FOLDER (default: the catalogue&apos;s own)
against a catalogue made with -o FILE.json
(&quot;-&quot;: standard input; gzip read as it is),
listed with the catalogue&apos;s options; --exclude
leaves masks out of both sides. The report on
stdout, or with -o FILE.json as JSON; exit 0
same, 1 different, 2 trouble or incomplete</source>
        <translation>ORDNER (Vorgabe: der des Katalogs) mit einem Katalog prüfen, der mit -o DATEI.json erstellt wurde („-“: Standardeingabe; gzip wird so gelesen), aufgelistet mit den Optionen des Katalogs; --exclude lässt Masken auf beiden Seiten aus. Der Bericht auf stdout, mit -o DATEI.json als JSON; Exit-Status 0 gleich, 1 verschieden, 2 Störung oder unvollständig</translation>
    </message>
    <message>
        <source>with --compare: only sizes and content hashes</source>
        <translation>mit --compare: nur Größen und Inhalts-Hashes</translation>
    </message>
    <message>
        <source>with --compare: what the catalogue lacks is
no difference</source>
        <translation>mit --compare: was dem Katalog fehlt, ist kein Unterschied</translation>
    </message>
    <message>
        <source>start from the settings the window saved, not the defaults</source>
        <translation>von den Einstellungen ausgehen, die das Fenster gespeichert hat, nicht von den Voreinstellungen</translation>
    </message>
    <message>
        <source>no progress or warnings on stderr, errors only</source>
        <translation>kein Fortschritt und keine Warnungen auf stderr, nur Fehler</translation>
    </message>
    <message>
        <source>the printed listing as a PDF file, 600 dots per inch (a file is replaced only when complete)</source>
        <translation>die gedruckte Auflistung als PDF-Datei, 600 Punkte pro Zoll (eine Datei wird erst ersetzt, wenn die neue vollständig ist)</translation>
    </message>
    <message>
        <source>include masks separated by &quot;;&quot; (default &quot;*.*&quot;)</source>
        <translation>Einschlussmasken, getrennt durch „;“ (Vorgabe „*.*“)</translation>
    </message>
    <message>
        <source>exclude masks separated by &quot;;&quot; (a mask may have a folder part)</source>
        <translation>Ausschlussmasken, getrennt durch „;“ (eine Maske darf einen Ordnerteil haben)</translation>
    </message>
    <message>
        <source>list the folder alone</source>
        <translation>nur den Ordner selbst auflisten</translation>
    </message>
    <message>
        <source>how many levels of subfolders (default all)</source>
        <translation>wie viele Ebenen von Unterordnern (Vorgabe all)</translation>
    </message>
    <message>
        <source>--levels takes a number from 1 to 10 or &quot;all&quot;</source>
        <translation>--levels nimmt eine Zahl von 1 bis 10 oder „all“</translation>
    </message>
    <message>
        <source>leave out files and folders whose names begin
with &quot;.&quot; (a folder with everything below it),
and system ones where DOS attributes are kept</source>
        <translation>Dateien und Ordner auslassen, deren Namen mit „.“ beginnen (einen Ordner mit allem darunter), und Systemdateien, wo DOS-Attribute gespeichert sind</translation>
    </message>
    <message>
        <source>leave out folders without matching files</source>
        <translation>Ordner ohne passende Dateien auslassen</translation>
    </message>
    <message>
        <source>only files dated on or after DATE (YYYY-MM-DD)</source>
        <translation>nur Dateien mit Datum am oder nach DATUM (JJJJ-MM-TT)</translation>
    </message>
    <message>
        <source>only files dated on or before DATE (YYYY-MM-DD)</source>
        <translation>nur Dateien mit Datum am oder vor DATUM (JJJJ-MM-TT)</translation>
    </message>
    <message>
        <source>the file time that is shown and filtered (default modified)</source>
        <translation>die Dateizeit, die gezeigt und gefiltert wird (Vorgabe modified)</translation>
    </message>
    <message>
        <source>(default long,size,date,attr)</source>
        <translation>(Vorgabe long,size,date,attr)</translation>
    </message>
    <message>
        <source>column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>mp3, image and doc details of every audio, video, picture and document format too</source>
        <translation>mp3-, image- und doc-Details auch für jedes andere Audio-, Video-, Bild- und Dokumentformat</translation>
    </message>
    <message>
        <source>each regular file&apos;s content hash in text, comma-delimited and JSON listings</source>
        <translation>der Inhalts-Hash jeder regulären Datei in Text-, kommagetrennten und JSON-Auflistungen</translation>
    </message>
    <message>
        <source>the sort field (default long)</source>
        <translation>das Sortierfeld (Vorgabe long)</translation>
    </message>
    <message>
        <source>sort in descending order</source>
        <translation>absteigend sortieren</translation>
    </message>
    <message>
        <source>one line per folder with its file count and byte total</source>
        <translation>eine Zeile je Ordner mit der Zahl seiner Dateien und ihrer Bytes</translation>
    </message>
    <message>
        <source>indent the folders by depth (with --dirs-only)</source>
        <translation>die Ordner nach Tiefe einrücken (mit --dirs-only)</translation>
    </message>
    <message>
        <source>a page header line under the heading</source>
        <translation>eine Kopfzeile unter der Überschrift</translation>
    </message>
    <message>
        <source>no header, folder headings, footers or totals</source>
        <translation>kein Kopf, keine Ordnerüberschriften, Fußzeilen oder Summen</translation>
    </message>
    <message>
        <source>the folder with each file: in a field of its own, or before the name</source>
        <translation>der Ordner bei jeder Datei: in einem eigenen Feld oder vor dem Namen</translation>
    </message>
    <message>
        <source>HTML without table borders</source>
        <translation>HTML ohne Tabellenrahmen</translation>
    </message>
    <message>
        <source>HTML without shaded alternate lines</source>
        <translation>HTML ohne abwechselnd schattierte Zeilen</translation>
    </message>
    <message>
        <source>the sheet of the PDF (default: the system&apos;s paper)</source>
        <translation>das Blatt der PDF-Datei (Vorgabe: das Papier des Systems)</translation>
    </message>
    <message>
        <source>the font (default Arial)</source>
        <translation>die Schrift (Vorgabe Arial)</translation>
    </message>
    <message>
        <source>the font size in points (default 10)</source>
        <translation>die Schriftgröße in Punkt (Vorgabe 10)</translation>
    </message>
    <message>
        <source>columns on each page (default 1)</source>
        <translation>Spalten auf jeder Seite (Vorgabe 1)</translation>
    </message>
    <message>
        <source>landscape pages</source>
        <translation>Seiten im Querformat</translation>
    </message>
    <message>
        <source>shade alternate lines</source>
        <translation>abwechselnde Zeilen schattieren</translation>
    </message>
    <message>
        <source>file each CATALOGUE (or FOLDER, listed now) as a
volume; it replaces one of the same host, folder
and label</source>
        <translation>jeden KATALOG (oder ORDNER, jetzt aufgelistet) als Datenträger aufnehmen; er ersetzt einen mit gleichem Rechner, Ordner und Etikett</translation>
    </message>
    <message>
        <source>the volume&apos;s label (default: its folder&apos;s name)</source>
        <translation>das Etikett des Datenträgers (Vorgabe: der Name seines Ordners)</translation>
    </message>
    <message>
        <source>with --find: N, MIN.., ..MAX or MIN..MAX bytes
(K, M, G, T: 1024s)</source>
        <translation>mit --find: N, MIN.., ..MAX oder MIN..MAX Bytes (K, M, G, T: in 1024ern)</translation>
    </message>
    <message>
        <source>with --find: modified on DATE (YYYY-MM-DD) or later</source>
        <translation>mit --find: geändert am DATUM (JJJJ-MM-TT) oder später</translation>
    </message>
    <message>
        <source>with --find: modified before DATE</source>
        <translation>mit --find: geändert vor DATUM</translation>
    </message>
    <message>
        <source>with --find: files of this content hash</source>
        <translation>mit --find: Dateien mit diesem Inhalts-Hash</translation>
    </message>
    <message>
        <source>the volumes the library holds</source>
        <translation>die Datenträger in der Bibliothek</translation>
    </message>
    <message>
        <source>take a volume (number or label) out of the library</source>
        <translation>einen Datenträger (Nummer oder Etikett) aus der Bibliothek nehmen</translation>
    </message>
    <message>
        <source>the library: an SQLite file (default under
~/.local/share/listwright) or
postgresql://[USER@]HOST[:PORT]/DATABASE</source>
        <translation>die Bibliothek: eine SQLite-Datei (Vorgabe unter ~/.local/share/listwright) oder postgresql://[BENUTZER@]RECHNER[:PORT]/DATENBANK</translation>
    </message>
    <message>
        <source>this text</source>
        <translation>dieser Text</translation>
    </message>
    <message>
        <source>the program&apos;s version</source>
        <translation>die Version des Programms</translation>
    </message>
    <message>
        <source>the manual&apos;s file, as Help &gt; Contents finds it</source>
        <translation>die Datei des Handbuchs, wie Hilfe &gt; Inhalt sie findet</translation>
    </message>
    <message>
        <source>Usage:
  listwright [FOLDER]                      the main window, FOLDER selected (a
                                           file or pattern selects its folder)
  listwright FOLDER -o FILE [options]      write the listing of FOLDER into FILE
  listwright FOLDER --pdf FILE [options]   the printed listing as a PDF file
  listwright --compare CATALOGUE [FOLDER]  check FOLDER against a catalogue
  listwright --add-to-library CATALOGUE... file catalogues in the library
  listwright --find MASKS                  search every volume of the library
</source>
        <translation>Aufruf:
  listwright [ORDNER]                      das Hauptfenster, ORDNER ausgewählt
                                           (bei Datei oder Muster ihr Ordner)
  listwright ORDNER -o DATEI [Optionen]    die Auflistung in DATEI schreiben
  listwright ORDNER --pdf DATEI [Optionen] die gedruckte Auflistung als PDF
  listwright --compare KATALOG [ORDNER]    ORDNER mit einem Katalog prüfen
  listwright --add-to-library KATALOG...   Kataloge in die Bibliothek aufnehmen
  listwright --find MASKEN                 in allen Datenträgern suchen
</translation>
    </message>
    <message>
        <source>Exit status: 0 done; 1 some folders or files unreadable, or differences found by --compare; 2 bad usage or an output not written; 130 cancelled with Ctrl-C (143 by SIGTERM, 129 by SIGHUP).</source>
        <translation>Exit-Status: 0 fertig; 1 einige Ordner oder Dateien nicht lesbar oder Unterschiede von --compare gefunden; 2 falscher Aufruf oder eine Ausgabe nicht geschrieben; 130 mit Strg+C abgebrochen (143 durch SIGTERM, 129 durch SIGHUP).</translation>
    </message>
    <message>
        <source>standard output: %1</source>
        <translation>Standardausgabe: %1</translation>
    </message>
    <message>
        <source>%1 (see listwright --help)</source>
        <translation>%1 (siehe listwright --help)</translation>
    </message>
    <message>
        <source>the current folder cannot be found: %1</source>
        <translation>der aktuelle Ordner ist nicht zu finden: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder that can be listed</source>
        <translation>„%1“ ist kein Ordner, der sich auflisten lässt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ ist nicht lesbar: %2</translation>
    </message>
    <message>
        <source>%1 The defaults are used instead.</source>
        <translation>%1 Stattdessen gelten die Voreinstellungen.</translation>
    </message>
    <message>
        <source>%1 Give the date with --from or --to, or set the date range again in the window.</source>
        <translation>%1 Das Datum mit --from oder --to angeben oder den Datumsbereich im Fenster neu setzen.</translation>
    </message>
    <message>
        <source>unknown %1 &quot;%2&quot; (%3)</source>
        <translation>%1 „%2“ ist unbekannt (%3)</translation>
    </message>
    <message>
        <source>%1 takes %2, not &quot;%3&quot;</source>
        <translation>%1 nimmt %2, nicht „%3“</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>%1 can be given only once</source>
        <translation>%1 kann nur einmal angegeben werden</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1 needs a value, not the option %2 (a value that begins with &quot;-&quot; is written %3=VALUE)</source>
        <translation>%1 braucht einen Wert, nicht die Option %2 (ein Wert, der mit „-“ beginnt, wird %3=WERT geschrieben)</translation>
    </message>
    <message>
        <source>unknown option %1 in %2</source>
        <translation>unbekannte Option %1 in %2</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>only one folder can be listed; &quot;%1&quot; is one too many</source>
        <translation>nur ein Ordner kann aufgelistet werden; „%1“ ist einer zu viel</translation>
    </message>
    <message>
        <source>%1 takes a date as YYYY-MM-DD, not &quot;%2&quot;</source>
        <translation>%1 nimmt ein Datum als JJJJ-MM-TT, nicht „%2“</translation>
    </message>
    <message>
        <source>any of %1</source>
        <translation>beliebige aus %1</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>CATALOGUE</source>
        <translation>KATALOG</translation>
    </message>
    <message>
        <source>MASKS</source>
        <translation>MASKEN</translation>
    </message>
    <message>
        <source>N|all</source>
        <translation>N|all</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATUM</translation>
    </message>
    <message>
        <source>LIST</source>
        <translation>LISTE</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>MIN..MAX</source>
        <translation>MIN..MAX</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>VOLUME</source>
        <translation>DATENTRÄGER</translation>
    </message>
    <message>
        <source>FILE|URL</source>
        <translation>DATEI|URL</translation>
    </message>
    <message>
        <source>no display for the main window; without one, write a listing with listwright FOLDER -o FILE (see listwright --help)</source>
        <translation>keine Anzeige für das Hauptfenster; ohne eine lässt sich eine Auflistung mit listwright ORDNER -o DATEI schreiben (siehe listwright --help)</translation>
    </message>
    <message>
        <source>--compare lists with the catalogue&apos;s own options: give only the catalogue, a folder, -o, --exclude, --content-only and --ignore-added (see listwright --help)</source>
        <translation>--compare listet mit den Optionen des Katalogs: nur den Katalog, einen Ordner, -o, --exclude, --content-only und --ignore-added angeben (siehe listwright --help)</translation>
    </message>
    <message>
        <source>%1: this is the catalogue compared with; the report is not written over it</source>
        <translation>%1: das ist der verglichene Katalog; der Bericht überschreibt ihn nicht</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>the comparison is incomplete: %1 entries could not be checked</source>
        <translation>der Vergleich ist unvollständig: %1 Einträge ließen sich nicht prüfen</translation>
    </message>
    <message>
        <source>%1: filed as volume %2 [%3], %4 files in %5 folders</source>
        <translation>%1: als Datenträger %2 [%3] aufgenommen, %4 Dateien in %5 Ordnern</translation>
    </message>
    <message>
        <source>, replacing its older copy</source>
        <translation>, anstelle seiner älteren Fassung</translation>
    </message>
    <message>
        <source>--size takes N, MIN.., ..MAX or MIN..MAX bytes, with K, M, G or T for 1024s, not &quot;%1&quot;</source>
        <translation>--size nimmt N, MIN.., ..MAX oder MIN..MAX Bytes, mit K, M, G oder T für 1024er, nicht „%1“</translation>
    </message>
    <message>
        <source>--sha256 takes 64 hexadecimal digits</source>
        <translation>--sha256 nimmt 64 Hexadezimalziffern</translation>
    </message>
    <message>
        <source>the library holds no volume &quot;%1&quot; (see listwright --volumes)</source>
        <translation>die Bibliothek enthält keinen Datenträger „%1“ (siehe listwright --volumes)</translation>
    </message>
    <message>
        <source>several volumes are labelled &quot;%1&quot; (%2): give the number of the one to remove</source>
        <translation>mehrere Datenträger tragen das Etikett „%1“ (%2): die Nummer des zu entfernenden angeben</translation>
    </message>
    <message>
        <source>removed volume %1 %2</source>
        <translation>Datenträger %1 %2 entfernt</translation>
    </message>
    <message>
        <source>%1: %2; it was not filed</source>
        <translation>%1: %2; nicht aufgenommen</translation>
    </message>
    <message>
        <source>give one of --add-to-library, --find, --duplicates, --volumes and --remove-from-library at a time</source>
        <translation>nur eines von --add-to-library, --find, --duplicates, --volumes und --remove-from-library auf einmal angeben</translation>
    </message>
    <message>
        <source>the library is searched as it is: give no folder or listing options (see listwright --help)</source>
        <translation>die Bibliothek wird durchsucht, wie sie ist: keinen Ordner und keine Auflistungsoptionen angeben (siehe listwright --help)</translation>
    </message>
    <message>
        <source>--add-to-library needs catalogues to file, or one folder to list (see listwright --help)</source>
        <translation>--add-to-library braucht Kataloge zum Aufnehmen oder einen Ordner zum Auflisten (siehe listwright --help)</translation>
    </message>
    <message>
        <source>cannot make a pipe for the listing: %1</source>
        <translation>keine Pipe für die Auflistung möglich: %1</translation>
    </message>
    <message>
        <source>the listing could not be filed</source>
        <translation>die Auflistung ließ sich nicht aufnehmen</translation>
    </message>
    <message>
        <source>the listing ended early; nothing of it was filed</source>
        <translation>die Auflistung endete vorzeitig; nichts davon wurde aufgenommen</translation>
    </message>
    <message>
        <source>%1 of %2 folders, %3 file</source>
        <translation>%1 von %2 Ordnern, %3 Datei</translation>
    </message>
    <message>
        <source>%1 of %2 folders, %3 files</source>
        <translation>%1 von %2 Ordnern, %3 Dateien</translation>
    </message>
    <message>
        <source>%1: nothing of it was filed</source>
        <translation>%1: nichts davon wurde aufgenommen</translation>
    </message>
    <message>
        <source>Export canceled</source>
        <translation>Export abgebrochen</translation>
    </message>
    <message>
        <source>Printing canceled</source>
        <translation>Drucken abgebrochen</translation>
    </message>
    <message>
        <source>Compare canceled</source>
        <translation>Vergleich abgebrochen</translation>
    </message>
    <message>
        <source>the window and the PDF output need %1, which cannot be loaded: %2</source>
        <translation>das Fenster und die PDF-Ausgabe brauchen %1, das sich nicht laden lässt: %2</translation>
    </message>
    <message>
        <source>unknown identity</source>
        <translation>unbekannte Kennung</translation>
    </message>
    <message>
        <source>the executable&apos;s own path is unknown (/proc/self/exe: %1)</source>
        <translation>der eigene Pfad des Programms ist unbekannt (/proc/self/exe: %1)</translation>
    </message>
    <message>
        <source>it has no %1</source>
        <translation>es hat kein %1</translation>
    </message>
    <message>
        <source>it belongs to another build of listwright (%1)</source>
        <translation>es gehört zu einem anderen Build von listwright (%1)</translation>
    </message>
    <message>
        <source>it belongs to another build of listwright (the same headers built with other settings)</source>
        <translation>es gehört zu einem anderen Build von listwright (dieselben Header mit anderen Einstellungen gebaut)</translation>
    </message>
    <message>
        <source>%1 writes text, comma-delimited, HTML or PDF, not a catalogue (see listwright --help)</source>
        <translation>%1 schreibt Text, kommagetrennt, HTML oder PDF, keinen Katalog (siehe listwright --help)</translation>
    </message>
    <message>
        <source>--pdf prints the hits of --find or the report of --duplicates (see listwright --help)</source>
        <translation>--pdf druckt die Treffer von --find oder den Bericht von --duplicates (siehe listwright --help)</translation>
    </message>
    <message>
        <source>every volume&apos;s entries whose names match;
-o FILE or --pdf FILE as a listing; exit 0 found, 1 none</source>
        <translation>die Einträge aller Datenträger, deren Namen passen;
-o DATEI oder --pdf DATEI als Liste; Exit 0 gefunden, 1 keine</translation>
    </message>
    <message>
        <source>files kept more than once (same SHA-256, else
same name and size); -o FILE.csv, .html or
--pdf FILE as a listing</source>
        <translation>mehrfach vorhandene Dateien (gleicher SHA-256, sonst
gleicher Name und gleiche Größe); -o DATEI.csv, .html oder
--pdf DATEI als Liste</translation>
    </message>
</context>
<context>
    <name>lw::Compare</name>
    <message>
        <source>cannot keep the report&apos;s lines in a temporary file: %1: %2</source>
        <translation>die Zeilen des Berichts lassen sich nicht in einer temporären Datei halten: %1: %2</translation>
    </message>
</context>
<context>
    <name>lw::CompareOptionsDialog</name>
    <message>
        <source>Compare with Catalogue</source>
        <translation>Mit Katalog vergleichen</translation>
    </message>
    <message>
        <source>Compare the catalogue with the selected folder, or with the folder it was made of?</source>
        <translation>Den Katalog mit dem gewählten Ordner vergleichen oder mit dem Ordner, aus dem er erstellt wurde?</translation>
    </message>
    <message>
        <source>Compare c&amp;ontent only (size and hash)</source>
        <translation>Nur I&amp;nhalt vergleichen (Größe und Hash)</translation>
    </message>
    <message>
        <source>&amp;Ignore entries the catalogue does not have</source>
        <translation>&amp;Einträge übergehen, die der Katalog nicht enthält</translation>
    </message>
    <message>
        <source>&amp;Leave out (masks):</source>
        <translation>&amp;Auslassen (Masken):</translation>
    </message>
    <message>
        <source>&amp;Selected Folder</source>
        <translation>&amp;Gewählter Ordner</translation>
    </message>
    <message>
        <source>&amp;Catalogue&apos;s Folder</source>
        <translation>&amp;Ordner des Katalogs</translation>
    </message>
</context>
<context>
    <name>lw::CompareReportDialog</name>
    <message>
        <source>Compare with Catalogue</source>
        <translation>Mit Katalog vergleichen</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>Text file (*.txt);;JSON report (*.json)</source>
        <translation>Textdatei (*.txt);;JSON-Bericht (*.json)</translation>
    </message>
</context>
<context>
    <name>lw::DateBox</name>
    <message>
        <source>Choose a date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>„%1“ ist kein gültiges Datum</translation>
    </message>
</context>
<context>
    <name>lw::ExportOptionsPanel</name>
    <message>
        <source>Open export file after creating</source>
        <translation>Exportdatei nach dem Erstellen öffnen</translation>
    </message>
    <message>
        <source> Comma-delimited file options </source>
        <translation> Optionen für kommagetrennte Dateien </translation>
    </message>
    <message>
        <source>No headers or totals</source>
        <translation>Keine Überschriften oder Summen</translation>
    </message>
    <message>
        <source>Include full path with file names</source>
        <translation>Vollständigen Pfad zu den Dateinamen angeben</translation>
    </message>
    <message>
        <source> Full path options </source>
        <translation> Optionen für den Pfad </translation>
    </message>
    <message>
        <source>Separate field</source>
        <translation>Eigenes Feld</translation>
    </message>
    <message>
        <source>Combined with file name</source>
        <translation>Mit dem Dateinamen verbunden</translation>
    </message>
    <message>
        <source> HTML file options </source>
        <translation> Optionen für HTML-Dateien </translation>
    </message>
    <message>
        <source>Include table borders</source>
        <translation>Tabellenrahmen einfügen</translation>
    </message>
    <message>
        <source>Shade alternate lines</source>
        <translation>Jede zweite Zeile schattieren</translation>
    </message>
    <message>
        <source>SHA-256 of each file</source>
        <translation>SHA-256 jeder Datei</translation>
    </message>
</context>
<context>
    <name>lw::ExportSaveDialog</name>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Text file (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Comma-delimited file (*.csv)</source>
        <translation>Kommagetrennte Datei (*.csv)</translation>
    </message>
    <message>
        <source>HTML file (*.html)</source>
        <translation>HTML-Datei (*.html)</translation>
    </message>
    <message>
        <source>JSON catalogue (*.json)</source>
        <translation>JSON-Katalog (*.json)</translation>
    </message>
</context>
<context>
    <name>lw::FileTreeModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
    <message>
        <source>Date Created</source>
        <translation>Erstellt am</translation>
    </message>
    <message>
        <source>Date Accessed</source>
        <translation>Letzter Zugriff</translation>
    </message>
    <message>
        <source>Attr</source>
        <translation>Attr.</translation>
    </message>
</context>
<context>
    <name>lw::FolderTreeModel</name>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>lw::HelpProblemDialog</name>
    <message>
        <source>How to Fix Problem Accessing Help</source>
        <translation>Wenn sich die Hilfe nicht öffnet</translation>
    </message>
    <message>
        <source>The help is a web page, TABULIST.html, in the program&apos;s folder. Contents asks the desktop to open it with the application set for web pages, usually the web browser.

If nothing opens, no default browser is set: choose one in the desktop&apos;s settings, or open TABULIST.html in any browser yourself.

If the file is missing, click Get Update to download the current manual from our web site.</source>
        <translation>Die Hilfe ist eine Webseite, TABULIST.html, im Ordner des Programms. Inhalt lässt sie von der Arbeitsumgebung mit dem Programm für Webseiten öffnen, meist dem Webbrowser.

Öffnet sich nichts, ist kein Standardbrowser eingestellt: Wählen Sie einen in den Einstellungen der Arbeitsumgebung, oder öffnen Sie TABULIST.html selbst in einem Browser.

Fehlt die Datei, klicken Sie auf Aktualisierung holen, um das aktuelle Handbuch von unserer Website zu laden.</translation>
    </message>
    <message>
        <source>&amp;Get Update</source>
        <translation>&amp;Aktualisierung holen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Unable to connect to Web page</source>
        <translation>Die Webseite ist nicht erreichbar</translation>
    </message>
</context>
<context>
    <name>lw::Library</name>
    <message>
        <source>cannot make the library&apos;s folder %1: %2</source>
        <translation>der Ordner %1 der Bibliothek lässt sich nicht anlegen: %2</translation>
    </message>
    <message>
        <source>cannot read the library %1: %2</source>
        <translation>die Bibliothek %1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>%1 is no library (not an SQLite database, or damaged); it is left as it is</source>
        <translation>%1 ist keine Bibliothek (keine SQLite-Datenbank oder beschädigt); die Datei bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>the library %1 is damaged: it is cut short (%2 of %3 bytes); it is left as it is</source>
        <translation>die Bibliothek %1 ist beschädigt: sie ist abgeschnitten (%2 von %3 Bytes); sie bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>the library %1: %2</source>
        <translation>die Bibliothek %1: %2</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver is not installed (the Debian package libqt6sql6-sqlite)</source>
        <translation>der SQLite-Treiber von Qt ist nicht installiert (das Debian-Paket libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>cannot use the library %1: %2</source>
        <translation>die Bibliothek %1 lässt sich nicht verwenden: %2</translation>
    </message>
    <message>
        <source>cannot make the library %1: %2</source>
        <translation>die Bibliothek %1 lässt sich nicht anlegen: %2</translation>
    </message>
    <message>
        <source>%1 is no library file</source>
        <translation>%1 ist keine Bibliotheksdatei</translation>
    </message>
    <message>
        <source>cannot be opened</source>
        <translation>lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Qt&apos;s PostgreSQL driver is not installed (the Debian package libqt6sql6-psql)</source>
        <translation>der PostgreSQL-Treiber von Qt ist nicht installiert (das Debian-Paket libqt6sql6-psql)</translation>
    </message>
    <message>
        <source>cannot be reached</source>
        <translation>ist nicht erreichbar</translation>
    </message>
    <message>
        <source>has no schema version</source>
        <translation>hat keine Schemaversion</translation>
    </message>
    <message>
        <source>holds tables of something else: it is no listwright library, and is left as it is</source>
        <translation>enthält Tabellen von etwas anderem: sie ist keine listwright-Bibliothek und bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>was made by a newer listwright (schema %1; this listwright %2 knows up to %3); it is left as it is</source>
        <translation>wurde von einem neueren listwright angelegt (Schema %1; dieses listwright %2 kennt bis %3); sie bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>cannot be opened for writing</source>
        <translation>lässt sich nicht zum Schreiben öffnen</translation>
    </message>
    <message>
        <source>a statement failed</source>
        <translation>eine Anweisung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>reading it failed</source>
        <translation>das Lesen ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>cannot be written: another listwright kept writing it</source>
        <translation>lässt sich nicht schreiben: ein anderes listwright schrieb ununterbrochen hinein</translation>
    </message>
    <message>
        <source>cannot be written</source>
        <translation>lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>the changes could not be kept</source>
        <translation>die Änderungen ließen sich nicht behalten</translation>
    </message>
    <message>
        <source>no place for the library: neither XDG_DATA_HOME nor HOME is set; give --library FILE</source>
        <translation>kein Ort für die Bibliothek: weder XDG_DATA_HOME noch HOME ist gesetzt; --library DATEI angeben</translation>
    </message>
    <message>
        <source>--library takes postgresql://[USER@]HOST[:PORT]/DATABASE or a file name</source>
        <translation>--library nimmt postgresql://[BENUTZER@]HOST[:PORT]/DATENBANK oder einen Dateinamen</translation>
    </message>
    <message>
        <source>--library: the port is no number</source>
        <translation>--library: der Port ist keine Zahl</translation>
    </message>
    <message>
        <source>the library is being written by another listwright; waiting for it to finish</source>
        <translation>die Bibliothek wird gerade von einem anderen listwright geschrieben; es wird gewartet, bis es fertig ist</translation>
    </message>
    <message>
        <source>The library setting &quot;%1&quot; names neither a file by its full path nor a PostgreSQL address: choose the library again.</source>
        <translation>Die Bibliothekseinstellung „%1“ nennt weder eine Datei mit vollem Pfad noch eine PostgreSQL-Adresse: Wählen Sie die Bibliothek erneut.</translation>
    </message>
    <message>
        <source>The library setting &quot;%1&quot; cannot be used: %2. Choose the library again.</source>
        <translation>Die Bibliothekseinstellung „%1“ ist nicht verwendbar: %2. Wählen Sie die Bibliothek erneut.</translation>
    </message>
    <message>
        <source>the library %1 asks for a password, and neither ~/.pgpass nor PGPASSWORD gives one</source>
        <translation>die Bibliothek %1 verlangt ein Passwort, und weder ~/.pgpass noch PGPASSWORD gibt eines an</translation>
    </message>
</context>
<context>
    <name>lw::LibraryChoiceDialog</name>
    <message>
        <source>Choose Library</source>
        <translation>Bibliothek wählen</translation>
    </message>
    <message>
        <source>The &amp;default library file</source>
        <translation>Die &amp;Standard-Bibliotheksdatei</translation>
    </message>
    <message>
        <source>Another SQLite &amp;file:</source>
        <translation>Eine andere SQLite-&amp;Datei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>A &amp;PostgreSQL database:</source>
        <translation>Eine &amp;PostgreSQL-Datenbank:</translation>
    </message>
    <message>
        <source>A password is never stored: keep it in ~/.pgpass or PGPASSWORD, or type it when the server asks. A password typed in the address is taken out of it before the address is stored, and kept for this session only.</source>
        <translation>Ein Passwort wird nie gespeichert: Hinterlegen Sie es in ~/.pgpass oder PGPASSWORD, oder geben Sie es ein, wenn der Server danach fragt. Ein in der Adresse eingegebenes Passwort wird vor dem Speichern aus ihr entfernt und nur für diese Sitzung behalten.</translation>
    </message>
    <message>
        <source>Library File</source>
        <translation>Bibliotheksdatei</translation>
    </message>
    <message>
        <source>SQLite libraries (*.sqlite);;All files (*)</source>
        <translation>SQLite-Bibliotheken (*.sqlite);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>lw::LibraryWindow</name>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Made</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Names to find, e.g. report or *.jpg;*.png</source>
        <translation>Gesuchte Namen, z. B. bericht oder *.jpg;*.png</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Space beyond one copy</source>
        <translation>Platz über eine Kopie hinaus</translation>
    </message>
    <message>
        <source>&amp;Duplicates</source>
        <translation>&amp;Doppelte</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>%1 files in %2 folders</source>
        <translation>%1 Dateien in %2 Ordnern</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>The first %1 files found are shown; the export writes them all.</source>
        <translation>Die ersten %1 gefundenen Dateien werden gezeigt; der Export schreibt alle.</translation>
    </message>
    <message>
        <source>1 file found</source>
        <translation>1 Datei gefunden</translation>
    </message>
    <message>
        <source>%1 files found</source>
        <translation>%1 Dateien gefunden</translation>
    </message>
    <message>
        <source>%1 (%2 copies, same content)</source>
        <translation>%1 (%2 Kopien, gleicher Inhalt)</translation>
    </message>
    <message>
        <source>%1 (%2 copies, same name and size)</source>
        <translation>%1 (%2 Kopien, gleicher Name und gleiche Größe)</translation>
    </message>
    <message>
        <source>No file is kept more than once.</source>
        <translation>Keine Datei ist mehrfach vorhanden.</translation>
    </message>
    <message>
        <source>%1 files kept more than once, taking %2 bytes beyond one copy of each</source>
        <translation>%1 Dateien mehrfach vorhanden, %2 Bytes über je eine Kopie hinaus</translation>
    </message>
    <message>
        <source>Text file (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Comma-delimited file (*.csv)</source>
        <translation>Kommagetrennte Datei (*.csv)</translation>
    </message>
    <message>
        <source>HTML file (*.htm *.html)</source>
        <translation>HTML-Datei (*.htm *.html)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Dr&amp;ucken...</translation>
    </message>
    <message>
        <source>Pre&amp;view...</source>
        <translation>&amp;Vorschau...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>the folder %1 and the folders below it</source>
        <translation>den Ordner %1 und die Ordner darunter</translation>
    </message>
    <message>
        <source>the folder chosen on the left</source>
        <translation>den links gewählten Ordner</translation>
    </message>
    <message>
        <source>the files found</source>
        <translation>die gefundenen Dateien</translation>
    </message>
    <message>
        <source>the files kept more than once</source>
        <translation>die mehrfach vorhandenen Dateien</translation>
    </message>
    <message>
        <source>Print, Preview and Export take %1.</source>
        <translation>Drucken, Vorschau und Exportieren gelten für %1.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source> Listing group %1 of %2</source>
        <translation> Gruppe %1 von %2 wird aufgelistet</translation>
    </message>
    <message>
        <source> Listing group %1</source>
        <translation> Gruppe %1 wird aufgelistet</translation>
    </message>
    <message>
        <source> Listing file %1 of %2</source>
        <translation> Datei %1 von %2 wird aufgelistet</translation>
    </message>
    <message>
        <source> Listing file %1</source>
        <translation> Datei %1 wird aufgelistet</translation>
    </message>
    <message>
        <source>Wait until the listing under way has ended, or cancel it.</source>
        <translation>Warten Sie, bis die laufende Liste fertig ist, oder brechen Sie sie ab.</translation>
    </message>
    <message>
        <source>Choose &amp;Library...</source>
        <translation>&amp;Bibliothek wählen...</translation>
    </message>
    <message>
        <source>Pass&amp;word (kept for this session only):</source>
        <translation>Pass&amp;wort (nur für diese Sitzung behalten):</translation>
    </message>
    <message>
        <source>C&amp;onnect</source>
        <translation>Verbi&amp;nden</translation>
    </message>
    <message>
        <source>Library: none (the stored choice names none)</source>
        <translation>Bibliothek: keine (die gespeicherte Wahl nennt keine)</translation>
    </message>
    <message>
        <source>Library: %1 (the default file)</source>
        <translation>Bibliothek: %1 (die Standarddatei)</translation>
    </message>
    <message>
        <source>Library: %1</source>
        <translation>Bibliothek: %1</translation>
    </message>
    <message>
        <source>The library was not changed: %1</source>
        <translation>Die Bibliothek wurde nicht gewechselt: %1</translation>
    </message>
    <message>
        <source>%1. The library %2 stays open.</source>
        <translation>%1. Die Bibliothek %2 bleibt geöffnet.</translation>
    </message>
    <message>
        <source>The library is open, but the choice is kept for this session only: %1</source>
        <translation>Die Bibliothek ist geöffnet, doch die Wahl gilt nur für diese Sitzung: %1</translation>
    </message>
    <message>
        <source>a PostgreSQL address takes the form postgresql://[USER@]HOST[:PORT]/DATABASE</source>
        <translation>eine PostgreSQL-Adresse hat die Form postgresql://[BENUTZER@]RECHNER[:PORT]/DATENBANK</translation>
    </message>
</context>
<context>
    <name>lw::MainWindow</name>
    <message>
        <source>The selected drive is empty or cannot be read</source>
        <translation>Das gewählte Laufwerk ist leer oder kann nicht gelesen werden</translation>
    </message>
    <message>
        <source> Listwright</source>
        <translation> Listwright</translation>
    </message>
    <message>
        <source>A directory must be selected - You cannot select </source>
        <translation>Es muss ein Ordner gewählt sein – Nicht wählbar ist </translation>
    </message>
    <message>
        <source>Compare with Catalogue</source>
        <translation>Mit Katalog vergleichen</translation>
    </message>
    <message>
        <source> Directories </source>
        <translation> Ordner </translation>
    </message>
    <message>
        <source> Include files </source>
        <translation> Dateien einschließen </translation>
    </message>
    <message>
        <source> Exclude files </source>
        <translation> Dateien ausschließen </translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Optionen </translation>
    </message>
    <message>
        <source>&amp;Include subdirectories</source>
        <translation>&amp;Unterordner einbeziehen</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>List directories &amp;only (no files)</source>
        <translation>Nur &amp;Ordner auflisten (keine Dateien)</translation>
    </message>
    <message>
        <source>Indented tree-style listing</source>
        <translation>Eingerückt als Baum auflisten</translation>
    </message>
    <message>
        <source>Page header</source>
        <translation>Seitenüberschrift</translation>
    </message>
    <message>
        <source>Exclude empty subdirectories</source>
        <translation>Leere Unterordner auslassen</translation>
    </message>
    <message>
        <source>Include hidden and system files</source>
        <translation>Versteckte und Systemdateien einbeziehen</translation>
    </message>
    <message>
        <source>Include only files in date range</source>
        <translation>Nur Dateien im Datumsbereich einbeziehen</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source> File Information </source>
        <translation> Dateiangaben </translation>
    </message>
    <message>
        <source>&amp;Short Name</source>
        <translation>&amp;Kurzname</translation>
    </message>
    <message>
        <source>&amp;Long Name</source>
        <translation>&amp;Langer Name</translation>
    </message>
    <message>
        <source>File &amp;Type</source>
        <translation>Datei&amp;typ</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>&amp;Date/Time</source>
        <translation>Datum/&amp;Zeit</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Accessed</source>
        <translation>Letzter Zugriff</translation>
    </message>
    <message>
        <source>&amp;Attributes</source>
        <translation>&amp;Attribute</translation>
    </message>
    <message>
        <source>&amp;Version Info</source>
        <translation>&amp;Versionsinfo</translation>
    </message>
    <message>
        <source>&amp;MP3 Info</source>
        <translation>&amp;MP3-Info</translation>
    </message>
    <message>
        <source>All formats</source>
        <translation>Alle Formate</translation>
    </message>
    <message>
        <source>Ima&amp;ge Info</source>
        <translation>&amp;Bildinfo</translation>
    </message>
    <message>
        <source>MS &amp;Word/Excel
File Properties</source>
        <translation>MS &amp;Word/Excel
Dateieigenschaften</translation>
    </message>
    <message>
        <source> Sort By </source>
        <translation> Sortieren nach </translation>
    </message>
    <message>
        <source>Short Name</source>
        <translation>Kurzname</translation>
    </message>
    <message>
        <source>Long Name</source>
        <translation>Langer Name</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Zeit</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source> Sort Order </source>
        <translation> Reihenfolge </translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Important Notes  </source>
        <translation>Wichtige Hinweise  </translation>
    </message>
    <message>
        <source> Files in Current Directory </source>
        <translation> Dateien im aktuellen Ordner </translation>
    </message>
    <message>
        <source> Columns </source>
        <translation> Spalten </translation>
    </message>
    <message>
        <source>See online help for information
about restrictions on columns.</source>
        <translation>Die Einschränkungen bei Spalten
beschreibt die Hilfe.</translation>
    </message>
    <message>
        <source> Orientation </source>
        <translation> Ausrichtung </translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source> Font </source>
        <translation> Schrift </translation>
    </message>
    <message>
        <source>Shade alternate lines</source>
        <translation>Jede zweite Zeile schattieren</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>Vo&amp;rschau</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dru&amp;cken</translation>
    </message>
    <message>
        <source>Print
Tree View
</source>
        <translation>Baumansicht
drucken
</translation>
    </message>
    <message>
        <source>Print directory tree or file list exactly as shown in Explorer.</source>
        <translation>Ordnerbaum oder Dateiliste genau so drucken, wie der Dateimanager sie zeigt.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Compare with Catalogue...</source>
        <translation>Mit &amp;Katalog vergleichen...</translation>
    </message>
    <message>
        <source>Select Skin</source>
        <translation>Skin auswählen</translation>
    </message>
    <message>
        <source>&amp;Print Setup</source>
        <translation>&amp;Druckereinrichtung</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;How to Fix Problem Accessing Help</source>
        <translation>&amp;Wenn sich die Hilfe nicht öffnet</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>The Include Files box cannot be blank.

If you have checked the List Directories Only option,
you must still enter *.* in this box or else nothing will be printed.</source>
        <translation>Das Feld „Dateien einschließen“ darf nicht leer sein.

Auch wenn „Nur Ordner auflisten“ gewählt ist,
muss dort *.* stehen, sonst wird nichts gedruckt.</translation>
    </message>
    <message>
        <source>The folder %1 no longer exists: it was removed or renamed.</source>
        <translation>Der Ordner %1 existiert nicht mehr: Er wurde gelöscht oder umbenannt.</translation>
    </message>
    <message>
        <source>JSON catalogue (*.json *.jsonl *.json.gz)</source>
        <translation>JSON-Katalog (*.json *.jsonl *.json.gz)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>&amp;Zuletzt verwendete Ordner</translation>
    </message>
    <message>
        <source>&amp;Library...</source>
        <translation>Bib&amp;liothek...</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Zur Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>Add the catalogue %1 to the library?</source>
        <translation>Den Katalog %1 zur Bibliothek hinzufügen?</translation>
    </message>
    <message>
        <source>Filed as volume %1 [%2]: %3 files in %4 folders.</source>
        <translation>Als Datenträger %1 [%2] abgelegt: %3 Dateien in %4 Ordnern.</translation>
    </message>
    <message>
        <source>The catalogue was not filed: %1</source>
        <translation>Der Katalog wurde nicht abgelegt: %1</translation>
    </message>
    <message>
        <source>Filing in the library: %1%</source>
        <translation>Ablegen in der Bibliothek: %1 %</translation>
    </message>
    <message>
        <source>Cancelled: nothing was filed</source>
        <translation>Abgebrochen: nichts wurde abgelegt</translation>
    </message>
</context>
<context>
    <name>lw::NotesDialog</name>
    <message>
        <source>&lt;div style=&quot;font-family: Arial; font-size: 9pt&quot; align=&quot;left&quot;&gt;&lt;p&gt;We strongly suggest that you read the Listwright help documentation at least once. It is quite short but provides valuable information and tips on using the program. However, since many people do not like reading manuals, we would like to mention two key points that are sometimes not apparent to users.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;When you select &lt;font color=&quot;%1&quot;&gt;List directories only (no files)&lt;/font&gt;, the options in the &lt;font color=&quot;%1&quot;&gt;File Information&lt;/font&gt; box and the sorting options are ignored. This format lists the directories in alphabetical order with the total number and size of files included. If you want to sort the directories by size, export to a comma-delimited file then open this file in Excel or another spreadsheet and sort it there.&lt;br&gt;&lt;/li&gt;&lt;li&gt;The 2-column and 4-column formats are supported only when printing, not when exporting, and have limitations based on which items are selected in the &lt;font color=&quot;%1&quot;&gt;File Information&lt;/font&gt; box. These are explained in detail in the help.&lt;/li&gt;&lt;/ul&gt;&lt;/div&gt;</source>
        <translation>&lt;div style=&quot;font-family: Arial; font-size: 9pt&quot; align=&quot;left&quot;&gt;&lt;p&gt;Wir empfehlen dringend, die Hilfe zu Listwright wenigstens einmal zu lesen. Sie ist recht kurz, enthält aber wertvolle Informationen und Tipps zur Bedienung des Programms. Da viele Menschen jedoch ungern Handbücher lesen, möchten wir auf zwei wichtige Punkte hinweisen, die nicht immer offensichtlich sind.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Wenn Sie &lt;font color=&quot;%1&quot;&gt;Nur Ordner auflisten (keine Dateien)&lt;/font&gt; wählen, werden die Optionen im Feld &lt;font color=&quot;%1&quot;&gt;Dateiangaben&lt;/font&gt; und die Sortieroptionen übergangen. Dieses Format listet die Ordner alphabetisch mit der Anzahl und Gesamtgröße ihrer Dateien auf. Wenn Sie die Ordner nach Größe sortieren möchten, exportieren Sie in eine kommagetrennte Datei, öffnen diese in Excel oder einer anderen Tabellenkalkulation und sortieren dort.&lt;br&gt;&lt;/li&gt;&lt;li&gt;Das zwei- und vierspaltige Format gibt es nur beim Drucken, nicht beim Exportieren, und es hat Einschränkungen je nachdem, welche Angaben im Feld &lt;font color=&quot;%1&quot;&gt;Dateiangaben&lt;/font&gt; gewählt sind. Diese erklärt die Hilfe im Einzelnen.&lt;/li&gt;&lt;/ul&gt;&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Important Notes on Usage of Listwright</source>
        <translation>Wichtige Hinweise zur Verwendung von Listwright</translation>
    </message>
</context>
<context>
    <name>lw::Output</name>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message>
        <source>the link leads to no file, and none is made through it</source>
        <translation>der Link führt zu keiner Datei, und durch ihn wird keine angelegt</translation>
    </message>
    <message>
        <source>a link that another user put in a shared folder (sticky and writable by all) is not followed</source>
        <translation>einem Link, den ein anderer Benutzer in einen gemeinsamen Ordner (sticky und für alle beschreibbar) gelegt hat, wird nicht gefolgt</translation>
    </message>
    <message>
        <source>a file that another user keeps in a shared folder (sticky and writable by all) is not written into</source>
        <translation>in eine Datei, die ein anderer Benutzer in einem gemeinsamen Ordner (sticky und für alle beschreibbar) hat, wird nicht geschrieben</translation>
    </message>
</context>
<context>
    <name>lw::PageHeaderDialog</name>
    <message>
        <source>Page Header</source>
        <translation>Seitenüberschrift</translation>
    </message>
    <message>
        <source>Page header text (maximum 100 characters)</source>
        <translation>Text der Seitenüberschrift (höchstens 100 Zeichen)</translation>
    </message>
</context>
<context>
    <name>lw::PlacedControls</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>lw::PreviewWindow</name>
    <message>
        <source>Listwright - Preview</source>
        <translation>Listwright - Vorschau</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Fit Page</source>
        <translation>&amp;Ganze Seite</translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation>Seiten&amp;breite</translation>
    </message>
    <message>
        <source>&amp;One Page</source>
        <translation>&amp;Eine Seite</translation>
    </message>
    <message>
        <source>&amp;Two Pages</source>
        <translation>&amp;Zwei Seiten</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation>|&lt;</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation>&gt;|</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Printer &amp;Setup...</source>
        <translation>Drucker ein&amp;richten...</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source> Preparing preview page %1 of %2</source>
        <translation> Vorschauseite %1 von %2 wird vorbereitet</translation>
    </message>
</context>
<context>
    <name>lw::PrintTreeViewWindow</name>
    <message>
        <source> Columns to Include </source>
        <translation> Angezeigte Spalten </translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Geändert am</translation>
    </message>
    <message>
        <source>Date Created</source>
        <translation>Erstellt am</translation>
    </message>
    <message>
        <source>Date Accessed</source>
        <translation>Letzter Zugriff</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Hints on Adjusting Display</source>
        <translation>Tipps zum Anpassen der Anzeige</translation>
    </message>
    <message>
        <source>Show Files</source>
        <translation>Dateien zeigen</translation>
    </message>
    <message>
        <source>Show Columns</source>
        <translation>Spalten zeigen</translation>
    </message>
    <message>
        <source>File size format</source>
        <translation>Format der Dateigröße</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Automatic (Bytes/KB/MB)</source>
        <translation>Automatisch (Bytes/KB/MB)</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Pre&amp;view/
Print</source>
        <translation>&amp;Vorschau/
Drucken</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>- Click on any column header to sort by that column
(click again to switch between ascending and descending sort).
- Drag column headers to move columns.
- Drag column header separators to resize columns.
</source>
        <translation>- Klicken Sie auf einen Spaltenkopf, um nach dieser Spalte zu sortieren
(ein weiterer Klick wechselt zwischen aufsteigend und absteigend).
- Ziehen Sie Spaltenköpfe, um Spalten zu verschieben.
- Ziehen Sie die Trennlinien der Spaltenköpfe, um die Spaltenbreite zu ändern.
</translation>
    </message>
    <message>
        <source>Print Tree View</source>
        <translation>Baumansicht drucken</translation>
    </message>
    <message>
        <source>The columns are wider than the page at %1 pt: values that do not fit end in ….</source>
        <translation>Die Spalten sind bei %1 pt breiter als die Seite: Werte, die nicht passen, enden mit ….</translation>
    </message>
    <message>
        <source>Hide or narrow some columns, or choose a smaller font size.</source>
        <translation>Blenden Sie Spalten aus oder machen Sie sie schmaler, oder wählen Sie eine kleinere Schriftgröße.</translation>
    </message>
    <message>
        <source>Hide or narrow some columns, choose a smaller font size, or choose Landscape in Printer Setup.</source>
        <translation>Blenden Sie Spalten aus oder machen Sie sie schmaler, wählen Sie eine kleinere Schriftgröße, oder wählen Sie in der Druckereinrichtung Querformat.</translation>
    </message>
</context>
<context>
    <name>lw::PrinterSetupDialog</name>
    <message>
        <source>Print Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source> Printer </source>
        <translation> Drucker </translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>No printer installed</source>
        <translation>Kein Drucker eingerichtet</translation>
    </message>
    <message>
        <source> Paper </source>
        <translation> Papier </translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source> Orientation </source>
        <translation> Ausrichtung </translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>lw::Scan</name>
    <message>
        <source>cannot read folder %1: %2</source>
        <translation>der Ordner %1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>cannot hash %1: %2</source>
        <translation>für %1 lässt sich keine Prüfsumme bilden: %2</translation>
    </message>
    <message>
        <source>it changed while it was read</source>
        <translation>die Datei hat sich beim Lesen geändert</translation>
    </message>
</context>
<context>
    <name>lw::Settings</name>
    <message>
        <source>The settings file %1 cannot be read.</source>
        <translation>Die Einstellungsdatei %1 lässt sich nicht lesen.</translation>
    </message>
    <message>
        <source>The settings file %1 is malformed.</source>
        <translation>Die Einstellungsdatei %1 ist fehlerhaft.</translation>
    </message>
    <message>
        <source>%1 The defaults are used instead, and the settings will not be saved over it.</source>
        <translation>%1 Stattdessen gelten die Voreinstellungen, und die Einstellungen werden nicht darüber gespeichert.</translation>
    </message>
    <message>
        <source>%1 The defaults are used instead; the file is kept as %2.</source>
        <translation>%1 Stattdessen gelten die Voreinstellungen; die Datei wird als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written.</source>
        <translation>Die Einstellungsdatei %1 lässt sich nicht schreiben.</translation>
    </message>
</context>
<context>
    <name>lw::SkinChooserDialog</name>
    <message>
        <source>Select Skin</source>
        <translation>Skin auswählen</translation>
    </message>
    <message>
        <source>Double-click to select skin</source>
        <translation>Doppelklick wählt den Skin</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>lw::SkinEngine</name>
    <message>
        <source>the skin %1 cannot be used (%2); the default look stays</source>
        <translation>der Skin %1 lässt sich nicht verwenden (%2); das Standardaussehen bleibt</translation>
    </message>
</context>
<context>
    <name>lw::SkinFile</name>
    <message>
        <source>the palette line &quot;%1&quot; is not understood</source>
        <translation>die Palettenzeile „%1“ ist unverständlich</translation>
    </message>
</context>
<context>
    <name>lw::SkinNoticeDialog</name>
    <message>
        <source>PLEASE NOTE THIS NEW ENHANCEMENT!</source>
        <translation>BITTE BEACHTEN SIE DIESE NEUERUNG!</translation>
    </message>
    <message>
        <source>Listwright is now skinnable. You can change the color
scheme and appearance to suit your taste, choosing from
60 provided skins. Click File/Select Skin on the menu to
display all available skins and select the one you prefer.</source>
        <translation>Listwright lässt sich jetzt mit Skins gestalten. Sie können
Farben und Aussehen nach Ihrem Geschmack wählen, aus 60
mitgelieferten Skins. Wählen Sie im Menü Datei/Skin auswählen,
um alle Skins zu sehen und den gewünschten auszuwählen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show this message again</source>
        <translation>Diese Meldung nicht mehr &amp;anzeigen</translation>
    </message>
</context>
<context>
    <name>lw::StatusBarHost</name>
    <message>
        <source> Cancel</source>
        <translation> Abbrechen</translation>
    </message>
    <message>
        <source> Processing directory </source>
        <translation> Ordner wird verarbeitet: </translation>
    </message>
    <message>
        <source> Retrieving directory names: </source>
        <translation> Ordnernamen werden gelesen: </translation>
    </message>
    <message>
        <source> Export canceled</source>
        <translation> Export abgebrochen</translation>
    </message>
    <message>
        <source> Printing canceled</source>
        <translation> Drucken abgebrochen</translation>
    </message>
    <message>
        <source> Preview canceled</source>
        <translation> Vorschau abgebrochen</translation>
    </message>
    <message>
        <source> Compare canceled</source>
        <translation> Vergleich abgebrochen</translation>
    </message>
</context>
<context>
    <name>lw::StatusPanels</name>
    <message>
        <source>%v of %m</source>
        <translation>%v von %m</translation>
    </message>
</context>
<context>
    <name>lw::StoredDates</name>
    <message>
        <source>The stored setting %1 &quot;%2&quot; is not a date.</source>
        <translation>Die gespeicherte Einstellung %1 „%2“ ist kein Datum.</translation>
    </message>
    <message>
        <source>The stored setting %1 &quot;%2&quot; is %3 or %4 in the day and month order of the locale it was saved under, which was not stored with it.</source>
        <translation>Die gespeicherte Einstellung %1 „%2“ ist %3 oder %4, je nach der Tag- und Monatsfolge des Gebietsschemas, unter dem sie gespeichert wurde; diese wurde nicht mit ihr gespeichert.</translation>
    </message>
</context>
<context>
    <name>lw::SummaryText</name>
    <message>
        <source>%1 folder</source>
        <translation>%1 Ordner</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 Ordner</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 could not be read</source>
        <translation>nicht lesbar: %1</translation>
    </message>
</context>
<context>
    <name>lw::TreePrinter</name>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>lw::TreeSizeText</name>
    <message>
        <source> KB</source>
        <translation> KB</translation>
    </message>
    <message>
        <source> byte</source>
        <translation> Byte</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> Bytes</translation>
    </message>
</context>
<context>
    <name>lw::TreeSortMenu</name>
    <message>
        <source>Sort by %1</source>
        <translation>Sortieren nach %1</translation>
    </message>
    <message>
        <source> (ascending)</source>
        <translation> (aufsteigend)</translation>
    </message>
    <message>
        <source> (descending)</source>
        <translation> (absteigend)</translation>
    </message>
</context>
<context>
    <name>lw::WindowRun</name>
    <message>
        <source>Folders or files that could not be read: %1</source>
        <translation>Ordner oder Dateien, die nicht gelesen werden konnten: %1</translation>
    </message>
</context>
</TS>
