// "Üben" in the window: an untimed run with the chosen exercises, the column
// with the reason and the stages, kept in the history as practice and read
// back after a restart; "Neuer Test" brings the timed test back.

#include "aufzeichnung.h"
#include "bedienung.h"
#include "historie.h"
#include "testfenster.h"

#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>

namespace {

QAction* uebenEintrag(TForm1& f)
{
    for (QAction* a : f.menuBar()->actions())
        if (a->text() == QString::fromUtf8("Ü&ben"))
            return a;
    return nullptr;
}

QLabel* spalte(TForm1& f)
{
    for (QLabel* l : f.flaeche->findChildren<QLabel*>())
        if (l->accessibleName() == QString::fromUtf8("Übung"))
            return l;
    return nullptr;
}

} // namespace

class TestAppUeben : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    void ueben()
    {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("verlauf.sqlite"));
        {
            Aufbau a;
            Testfenster& f = a.f;
            f.verlaufOeffnen(pfad);
            a.nurTypen({1, 5, 7});
            QAction* eintrag = uebenEintrag(f);
            QVERIFY(eintrag);
            QLabel* s = spalte(f);
            QVERIFY(s && s->isHidden());

            eintrag->trigger();
            // the history is being made just now: read as soon as it is there
            QTRY_VERIFY(f.ablauf.ohneZeit());
            QVERIFY(s->isVisible());
            QCOMPARE(s->text(), QStringLiteral("Ablesen: neu\nZwei Punkte: neu\nSenkrechte: neu"));

            QString vorher;
            for (int k = 0; k < 12; ++k) {
                weiter(f);
                QVERIFY(!f.Timer1->isActive());
                QVERIFY2(s->text().startsWith(QString::fromUtf8("Übung: ")), qPrintable(s->text()));
                QVERIFY(f.aufrufe.last() != vorher);
                vorher = f.aufrufe.last();
                antworte(f, k % 3 == 0 ? QStringLiteral("y=x") : QStringLiteral("y=2x+1"));
                QVERIFY(f.beantwortet);
            }
            QVERIFY2(s->text().contains(QStringLiteral(": angefangen")), qPrintable(s->text()));
            // the column stays clear of the verdict, the longest correct answer included
            f.naechstesErgebnis = "y = -13/4x-100";
            weiter(f);
            antworte(f, QStringLiteral("y=x"));
            for (QWidget* w : f.flaeche->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w != s && w->isVisible())
                    QVERIFY2(!w->geometry().intersects(s->geometry()), w->metaObject()->className());
            QVERIFY(f.flaeche->rect().contains(s->geometry()));
            // no clock: ticks end nothing
            for (int t = 0; t < 200; ++t)
                f.Timer1Timer();
            QVERIFY(f.bt_next->isEnabled());
            QVERIFY(f.aufzeichnung->zuletzt() && f.aufzeichnung->zuletzt()->ueben);

            // "Neuer Test" is the timed test again, kept as a test
            f.N5Minuten1->trigger();
            QVERIFY(!f.ablauf.ohneZeit());
            QVERIFY(s->isHidden());
            weiter(f);
            QVERIFY(f.Timer1->isActive());
            antworte(f, QStringLiteral("y=2x+1"));
            QVERIFY(f.aufzeichnung->nachholen());
        }
        Historie h(pfad);
        const std::vector<Testlauf> tests = h.uebersicht();
        QCOMPARE(tests.size(), std::size_t(2));
        QVERIFY(tests[0].ueben);
        QCOMPARE(tests[0].gezaehlt, 13);
        QVERIFY(!tests[1].ueben);

        // after a restart the ratings come back from the history
        Aufbau b;
        b.f.verlaufOeffnen(pfad);
        b.nurTypen({1, 5, 7});
        uebenEintrag(b.f)->trigger();
        QTRY_VERIFY(b.f.ablauf.ohneZeit());
        QVERIFY2(!spalte(b.f)->text().contains(QStringLiteral(": neu")), qPrintable(spalte(b.f)->text()));
    }
};

QTEST_MAIN(TestAppUeben)
#include "test_app_ueben.moc"
