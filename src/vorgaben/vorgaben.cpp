/*
 * Reads a lab's settings from an INI file through QSettings into a Vorgaben, and checks a test
 * code's types and length against them. vorgabenLesen reads each key on its own and keeps the
 * program's value where a key is missing or not valid. Locks are read through gesperrt, which
 * takes only a plain yes. typErlaubt and minutenErlaubt restrict only when a lock and a value are
 * both set, and codeAbgelehnt builds on them, putting the lab's reason after every refusal.
 */
#include "vorgaben.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace {

// Only a plain yes locks: QVariant would take "nein" for true.
bool gesperrt(const QSettings& s, const char* gruppe, const char* schluessel = "gesperrt")
{
    // The key is group and key joined by a slash, such as "Test/gesperrt"; case and surrounding
    // spaces are dropped, so " JA " locks too.
    const QString wert = s.value(QLatin1String(gruppe) + QLatin1Char('/') + QLatin1String(schluessel))
                             .toString()
                             .trimmed()
                             .toLower();
    return wert == QLatin1String("true") || wert == QLatin1String("ja")
        || wert == QLatin1String("1") || wert == QLatin1String("yes");
}

// A text as written: QSettings reads an unquoted value with commas as a list.
QString text(const QSettings& s, const QString& schluessel)
{
    const QVariant wert = s.value(schluessel);
    // An unquoted "a, b" comes back as a list of words, and joining them again with ", " gives one
    // text.
    if (wert.typeId() == QMetaType::QStringList)
        return wert.toStringList().join(QStringLiteral(", ")).trimmed();
    return wert.toString().trimmed();
}

}

QString systemVorgabenDatei()
{
    return QSettings(QSettings::SystemScope, QStringLiteral("linearo"), QStringLiteral("linearo"))
        .fileName();
}

Vorgaben vorgabenLesen(const QString& datei)
{
    Vorgaben v;
    QSettings s(datei, QSettings::IniFormat);
    // A file that cannot be read or parsed leaves every setting as the program has it.
    if (s.status() != QSettings::NoError)
        return v;

    // A list of numbers reads as a list of words ("1, 3") or, with one
    // element, as a single word.
    const QVariant typen = s.value(QStringLiteral("Aufgabentypen/angekreuzt"));
    if (typen.isValid()) {
        std::vector<int> liste;
        bool gut = true;
        for (const QString& wort : typen.toStringList()) {
            bool zahl = false;
            const int t = wort.trimmed().toInt(&zahl);
            // gut stays false once any word fails, so a single bad word such as "x" or "0" in "1,
            // x" discards the whole list, not just that word.
            gut = gut && zahl && t >= 1 && t <= 10;
            if (gut && std::find(liste.begin(), liste.end(), t) == liste.end())
                liste.push_back(t);
        }
        // A test without any type could never start.
        if (gut && !liste.empty()) {
            // Duplicates were skipped above, so "3, 1, 3" ends as {1, 3}.
            std::sort(liste.begin(), liste.end());
            v.typen = liste;
        }
    }
    v.typenGesperrt = gesperrt(s, "Aufgabentypen");

    bool zahl = false;
    const int minuten = s.value(QStringLiteral("Test/minuten")).toString().trimmed().toInt(&zahl);
    if (zahl && (minuten == 5 || minuten == 10 || minuten == 15))
        v.minuten = minuten;
    v.minutenGesperrt = gesperrt(s, "Test");

    const QString ordner = text(s, QStringLiteral("Abgabe/ordner"));
    if (!ordner.isEmpty())
        v.abgabeordner = ordner;
    v.abgabeordnerGesperrt = gesperrt(s, "Abgabe");

    v.uebenAus = gesperrt(s, "Ueben", "abgeschaltet");
    v.codetestsAus = gesperrt(s, "Testcode", "abgeschaltet");

    v.grund = text(s, QStringLiteral("grund"));
    if (v.grund.isEmpty())
        v.grund = QString::fromUtf8("Die Schule hat dies für alle auf diesem Rechner festgelegt.");
    return v;
}

bool Vorgaben::typErlaubt(int typ) const
{
    return !typenGesperrt || !typen || std::find(typen->begin(), typen->end(), typ) != typen->end();
}

bool Vorgaben::minutenErlaubt(int minuten) const
{
    return !minutenGesperrt || !this->minuten || *this->minuten == minuten;
}

std::optional<QString> codeAbgelehnt(const Vorgaben& v, const std::array<bool, 11>& typen, int minuten)
{
    if (v.codetestsAus)
        return QString::fromUtf8("Tests mit Testcode sind an diesem Rechner abgeschaltet. ") + v.grund;
    QStringList warum;
    for (int t = 1; t <= 10; ++t) {
        // Slot t of typen stands for type t; the loop stops at the first refused type, so that
        // sentence is added only once.
        if (typen[std::size_t(t)] && !v.typErlaubt(t)) {
            warum << QString::fromUtf8("Dieser Testcode enthält Aufgabentypen, die an diesem Rechner nicht "
                                       "freigegeben sind.");
            break;
        }
    }
    // minutenErlaubt fails only when the length is locked and has a value, so *v.minuten below is
    // always set.
    if (!v.minutenErlaubt(minuten))
        warum << QString::fromUtf8("Dieser Testcode ist für einen Test von %1 Minuten, an diesem Rechner "
                                   "dauert ein Test immer %2 Minuten.")
                     .arg(minuten)
                     .arg(*v.minuten);
    if (warum.isEmpty())
        return std::nullopt;
    return warum.join(QLatin1Char(' ')) + QLatin1Char(' ') + v.grund;
}
