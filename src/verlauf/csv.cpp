/*
 * Turns tests into semicolon-separated spreadsheet text and builds per-type chart series. feld
 * quotes one cell, schuelertext also guards typed answers, and zeilen writes one line per counted
 * exercise, each repeating the test's start, length and code. csvText builds the whole text in
 * memory. The three-argument csvSchreiben streams the same header and lines into a Sicherdatei one
 * test at a time, loading each test through laden. anteileJeTyp groups each test's per-type counts
 * into one series per type.
 */
#include "csv.h"

#include "sicherdatei.h"
#include "terms.h"

#include <QLocale>
#include <QStringList>

#include <map>

namespace {

// Quotes the whole cell and doubles each inner quote when it holds a separator, quote or line
// break, or starts or ends with a space: a"b becomes "a""b".
QString feld(QString s)
{
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n'))
        || s.contains(QLatin1Char('\r')) || s.startsWith(QLatin1Char(' ')) || s.endsWith(QLatin1Char(' ')))
        return QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return s;
}

QString schuelertext(const std::string& t)
{
    QString s = QString::fromUtf8(t.data(), qsizetype(t.size()));
    static const QString gefaehrlich = QStringLiteral("=+-@\t\r");
    double zahl = 0;
    // A plain number ("-3", "+2,5") is no formula, and a guard would turn it
    // into text that can neither be compared nor sorted.
    if (!s.isEmpty() && gefaehrlich.contains(s.front()) && !dezimalwert(t, zahl))
        s.prepend(QLatin1Char('\''));
    return feld(s);
}

QString text(const std::string& t)
{
    return feld(QString::fromUtf8(t.data(), qsizetype(t.size())));
}

} // namespace

namespace {

QString kopfzeile()
{
    return QString::fromUtf8(
        "Testbeginn;Testlänge (Minuten);Nr.;Aufgabentyp;x-Teilung;y-Teilung;Aufgabe;Antwort;"
        "Richtig wäre;Bewertung;Sekunden;Testcode\r\n");
}

QString zeilen(const Testlauf& t)
{
    // Minutes use a decimal comma and at most four significant digits, so a 90 s test shows as
    // 1,5.
    const QLocale de(QLocale::German, QLocale::Germany);
    const QString beginn = t.beginn.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    QString z;
    for (const Uebung& u : t.uebungen) {
        QStringList f;
        f << beginn << de.toString(t.testdauer / 60.0, 'g', 4) << QString::number(u.nummer)
          << text(typname(u.typ)) << QString::number(u.xteilung) << QString::number(u.yteilung)
          << text(u.frage) << schuelertext(u.antwort) << text(u.ergebnis)
          << text(wertungstext(u.wertung)) << de.toString(u.sekunden, 'f', 1) << text(t.code);
        z += f.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return z;
}

} // namespace

QString csvFeld(const QString& s)
{
    return feld(s);
}

QString csvSchuelerfeld(const std::string& t)
{
    return schuelertext(t);
}

QByteArray csvText(const std::vector<Testlauf>& tests)
{
    QString z = kopfzeile();
    for (const Testlauf& t : tests)
        z += zeilen(t);
    // The byte order mark goes in front of the UTF-8 text, just as in the first write of
    // csvSchreiben.
    return QByteArray("\xEF\xBB\xBF") + z.toUtf8();
}

bool csvSchreiben(const QString& pfad, const std::vector<Testlauf>& tests)
{
    // The tests here already carry their exercises, so laden hands each one back unchanged and no
    // progress is asked.
    return csvSchreiben(pfad, tests, [](const Testlauf& t) { return t; }, nullptr);
}

bool csvSchreiben(const QString& pfad, const std::vector<Testlauf>& tests,
                  const std::function<Testlauf(const Testlauf&)>& laden,
                  const std::function<bool(std::size_t, std::size_t)>& fortschritt)
{
    Sicherdatei datei(pfad);
    if (!datei.oeffnen() || !datei.schreiben(QByteArray("\xEF\xBB\xBF") + kopfzeile().toUtf8()))
        return false;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        if (fortschritt && !fortschritt(i, tests.size()))
            return false;   // an earlier export of that name stays
        if (!datei.schreiben(zeilen(laden(tests[i])).toUtf8()))
            return false;
    }
    return datei.fertig();
}

std::vector<Reihe> anteileJeTyp(const std::vector<Testlauf>& tests)
{
    // Keyed by type, so the series come out ordered by type, and each series keeps its points in
    // the order of the given tests.
    std::map<int, Reihe> reihen;
    for (const Testlauf& t : tests) {
        for (const Typstand& s : t.typstaende()) {
            reihen[s.typ].typ = s.typ;
            reihen[s.typ].punkte.push_back(Anteil{t.beginn, s.richtig, s.anzahl});
        }
    }
    std::vector<Reihe> ergebnis;
    for (auto& [typ, r] : reihen)
        ergebnis.push_back(std::move(r));
    return ergebnis;
}
