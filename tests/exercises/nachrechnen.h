#pragma once

// Test helper: reads worked-solution lines as a student does, left to right
// with "·" and ":" before "+" and "-", and checks that every chain
// "a = b = c ≈ d" holds. A plain decimal may be rounded to the places it
// shows; everything else must be exact.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>

namespace nachrechnen {

class Leser {
public:
    explicit Leser(const QString& t) : s(t.simplified()) {}

    std::optional<double> ganz()
    {
        auto v = summe();
        leer();
        if (!v || i != s.size())
            return std::nullopt;
        return v;
    }

private:
    QString s;
    qsizetype i = 0;

    void leer()
    {
        while (i < s.size() && s[i] == QLatin1Char(' '))
            ++i;
    }
    bool nimm(QChar c)
    {
        leer();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    std::optional<double> summe()
    {
        auto a = produkt();
        while (a) {
            if (nimm(QLatin1Char('+'))) {
                auto b = produkt();
                if (!b)
                    return std::nullopt;
                *a += *b;
            } else if (nimm(QLatin1Char('-'))) {
                auto b = produkt();
                if (!b)
                    return std::nullopt;
                *a -= *b;
            } else {
                break;
            }
        }
        return a;
    }
    std::optional<double> produkt()
    {
        auto a = faktor();
        while (a) {
            if (nimm(QChar(0x00B7))) {
                auto b = faktor();
                if (!b)
                    return std::nullopt;
                *a *= *b;
            } else if (nimm(QLatin1Char(':')) || nimm(QLatin1Char('/'))) {
                auto b = faktor();
                if (!b || *b == 0)
                    return std::nullopt;
                *a /= *b;
            } else {
                break;
            }
        }
        return a;
    }
    std::optional<double> faktor()
    {
        if (nimm(QLatin1Char('-'))) {
            auto a = faktor();
            if (a)
                *a = -*a;
            return a;
        }
        if (nimm(QLatin1Char('('))) {
            auto a = summe();
            if (!a || !nimm(QLatin1Char(')')))
                return std::nullopt;
            return a;
        }
        leer();
        const qsizetype anfang = i;
        while (i < s.size() && (s[i].isDigit() || (s[i] == QLatin1Char(',') && i + 1 < s.size()
                                                   && s[i + 1].isDigit())))
            ++i;
        if (i == anfang)
            return std::nullopt;
        bool ok = false;
        const double v = s.mid(anfang, i - anfang).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
};

inline std::optional<double> wert(const QString& t) { return Leser(t).ganz(); }

// Decimals a plain number literal shows, or -1 for anything else.
inline int stellen(const QString& t)
{
    const QString s = t.trimmed();
    static const QRegularExpression zahl(QStringLiteral("^-?\\d+(,(\\d+))?$"));
    const auto m = zahl.match(s);
    if (!m.hasMatch())
        return -1;
    return int(m.captured(2).size());
}

// Empty when the line holds; else what is wrong. Pieces that are no numeric
// expression ("Also: x", "y2 - y1") are skipped. After "=" a number with
// decimals may be rounded to the places it shows, a whole number must be
// exact; after "≈" any shown number may be rounded.
inline QString pruefe(const QString& zeile)
{
    static const QRegularExpression trenner(QStringLiteral(" (=|\u2248) "));
    std::optional<double> genau;
    qsizetype von = 0;
    QString zeichen = QStringLiteral("=");
    for (;;) {
        const auto m = trenner.match(zeile, von);
        const QString teil = zeile.mid(von, m.hasMatch() ? m.capturedStart() - von : -1);
        if (const auto v = wert(teil)) {
            if (!genau) {
                genau = v;
            } else {
                const int d = stellen(teil);
                const bool gerundet = d > 0 || (d == 0 && zeichen != QLatin1String("="));
                const double erlaubt = gerundet ? 0.5 * std::pow(10.0, -d) * (1 + 1e-9)
                                                : 1e-9 * std::max(1.0, std::fabs(*genau));
                if (std::fabs(*v - *genau) > erlaubt)
                    return QStringLiteral("%1: %2 is not %3").arg(zeile, teil).arg(*genau, 0, 'g', 12);
            }
        }
        if (!m.hasMatch())
            break;
        zeichen = m.captured(1);
        von = m.capturedEnd();
    }
    return {};
}

// The recorded writes ("operation|text") joined into sheet lines; a stacked
// fraction "a/b" reads as (a) : (b).
inline QStringList zeilen(const QStringList& eintraege)
{
    QStringList ergebnis;
    QString zeile;
    for (const QString& e : eintraege) {
        const QString op = e.section(QLatin1Char('|'), 0, 0);
        QString t = e.section(QLatin1Char('|'), 1);
        if (op == QLatin1String("schreibeBruch")) {
            const qsizetype strich = t.indexOf(QLatin1Char('/'));
            t = QStringLiteral("(%1) : (%2)").arg(t.left(strich), t.mid(strich + 1));
        }
        zeile += t;
        if (op == QLatin1String("schreibeZeile") || op == QLatin1String("schreibeBruchzeile")) {
            ergebnis << zeile;
            zeile.clear();
        }
    }
    if (!zeile.isEmpty())
        ergebnis << zeile;
    return ergebnis;
}

} // namespace nachrechnen
