// The fast renderer draws pixel for pixel what the reference drawing code in
// alt/ draws: thousands of seeded exercises of every type (picture and sheet)
// and random canvas operations, compared by fingerprint after every step.

#include "canvas.h"
#include "lauf.h"

#include <QProcess>
#include <QtTest>

namespace {

// The reference program's lines for the given arguments.
QStringList referenz(const QStringList& argumente)
{
    QProcess p;
    p.start(QStringLiteral(IDENTITAET_ALT), argumente);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList eigene(const std::function<void(const Meldung&)>& lauf)
{
    QStringList zeilen;
    lauf([&](int k, std::uint64_t bild, std::uint64_t blatt) {
        zeilen << QString::asprintf("%d %016llx %016llx", k, (unsigned long long)bild,
                                    (unsigned long long)blatt);
    });
    return zeilen;
}

void vergleiche(const QStringList& neu, const QStringList& alt)
{
    QVERIFY2(!alt.isEmpty(), "the reference program gave nothing");
    QCOMPARE(neu.size(), alt.size());
    for (int i = 0; i < neu.size(); ++i)
        if (neu[i] != alt[i])
            QFAIL(qPrintable(QStringLiteral("step %1 differs: new %2, reference %3").arg(i).arg(neu[i], alt[i])));
}

// LINEARO_IDENTITAET=n sets the exercises per type and seed (default 500).
int anzahl()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("LINEARO_IDENTITAET", &ok);
    return ok && n > 0 ? n : 500;
}

} // namespace

class TestIdentitaet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void aufgaben_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<unsigned>("saat");
        for (int typ = 1; typ <= 10; ++typ)
            for (unsigned saat : {1u, 20261217u})
                QTest::addRow("Typ %d Saat %u", typ, saat) << typ << saat;
    }
    void aufgaben()
    {
        QFETCH(int, typ);
        QFETCH(unsigned, saat);
        const int n = anzahl();
        const QStringList alt = referenz({QStringLiteral("aufgaben"), QString::number(typ),
                                          QString::number(saat), QString::number(n)});
        vergleiche(eigene([&](const Meldung& m) { aufgabenLauf(typ, saat, n, m); }), alt);
    }

    void zeichnen_data()
    {
        QTest::addColumn<unsigned>("saat");
        for (unsigned saat : {1u, 2u, 3u})
            QTest::addRow("Saat %u", saat) << saat;
    }
    void zeichnen()
    {
        QFETCH(unsigned, saat);
        const int n = 4 * anzahl();
        const QStringList alt = referenz({QStringLiteral("zeichnen"), QString::number(saat), QString::number(n)});
        vergleiche(eigene([&](const Meldung& m) { zeichenLauf(saat, n, m); }), alt);
    }
};

QTEST_MAIN(TestIdentitaet)
#include "test_identitaet.moc"
