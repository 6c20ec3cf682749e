#include "csv.h"

#include <QLocale>
#include <QSaveFile>
#include <QStringList>

#include <map>

namespace {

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
    if (!s.isEmpty() && gefaehrlich.contains(s.front()))
        s.prepend(QLatin1Char('\''));
    return feld(s);
}

QString text(const std::string& t)
{
    return feld(QString::fromUtf8(t.data(), qsizetype(t.size())));
}

} // namespace

QByteArray csvText(const std::vector<Testlauf>& tests)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    QStringList zeilen;
    zeilen << QString::fromUtf8(
        "Testbeginn;Testlänge (Minuten);Nr.;Aufgabentyp;x-Teilung;y-Teilung;Aufgabe;Antwort;"
        "Richtig wäre;Bewertung;Sekunden");
    for (const Testlauf& t : tests) {
        const QString beginn = t.beginn.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        for (const Uebung& u : t.uebungen) {
            QStringList f;
            f << beginn << de.toString(t.testdauer / 60.0, 'g', 4) << QString::number(u.nummer)
              << text(typname(u.typ)) << QString::number(u.xteilung) << QString::number(u.yteilung)
              << text(u.frage) << schuelertext(u.antwort) << text(u.ergebnis)
              << text(wertungstext(u.wertung)) << de.toString(u.sekunden, 'f', 1);
            zeilen << f.join(QLatin1Char(';'));
        }
    }
    return QByteArray("\xEF\xBB\xBF") + zeilen.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool csvSchreiben(const QString& pfad, const std::vector<Testlauf>& tests)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    datei.write(csvText(tests));
    return datei.commit();
}

std::vector<Reihe> anteileJeTyp(const std::vector<Testlauf>& tests)
{
    std::map<int, Reihe> reihen;
    for (const Testlauf& t : tests) {
        std::map<int, Anteil> jeTyp;
        for (const Uebung& u : t.uebungen) {
            Anteil& a = jeTyp[u.typ];
            a.zeit = t.beginn;
            ++a.anzahl;
            a.richtig += u.wertung == Wertung::Richtig;
        }
        for (const auto& [typ, a] : jeTyp) {
            reihen[typ].typ = typ;
            reihen[typ].punkte.push_back(a);
        }
    }
    std::vector<Reihe> ergebnis;
    for (auto& [typ, r] : reihen)
        ergebnis.push_back(std::move(r));
    return ergebnis;
}
