// The window "Klassenauswertung" with a class's files: verdicts in symbol and
// colour, a name with markup as plain text, the damaged file named, and a
// chosen cell replayed in the review from the file alone.

#include "abgabe/uebungen.h"
#include "tauswertung.h"
#include "tklassenauswertung.h"
#include "wiedergabe.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int aufgaben = 8;

Wertung urteil(int schueler, int n)
{
    const int r = (schueler * 7 + n * 3) % 5;
    return r < 3 ? Wertung::Richtig : r == 3 ? Wertung::Falsch : Wertung::Uebersprungen;
}

std::string name(int i)
{
    return i == 7 ? "<b>Max</b>" : "Schüler " + std::to_string(i);
}

} // namespace

class TestKlassenfenster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tabelle();
    void zelleWiedergeben();

private:
    QTemporaryDir dir;
    std::vector<Uebung> gleiche;   // the same exercises for all
    TKlassenauswertung* fenster = nullptr;
};

void TestKlassenfenster::initTestCase()
{
    for (int n = 1; n <= aufgaben; ++n)
        gleiche.push_back(erzeugt(1 + (n * 3) % 10, n, 1000 + std::uint64_t(n)));
    for (int i = 0; i < 30; ++i) {
        Testlauf t;
        t.code = "7KQ4-M2XD-R5TB";
        t.schueler = name(i);
        t.klasse = i < 15 ? "7a" : "7b";
        t.beginn = QDateTime(QDate(2026, 12, 17), QTime(10, i), Qt::UTC);
        t.testdauer = 600;
        for (int n = 1; n <= aufgaben - i % 3; ++n) {
            Uebung u = gleiche[std::size_t(n - 1)];
            u.wertung = urteil(i, n);
            u.antwort = u.wertung == Wertung::Richtig ? u.ergebnis : "y = x";
            t.uebungen.push_back(u);
        }
        QVERIFY(!abgabeSchreiben(dir.path(), abgabeVon(t)).isEmpty());
    }
    QFile kaputt(dir.filePath(QStringLiteral("kaputt.linearo")));
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("{\"format\": 1, \"code\": ");
    kaputt.close();

    fenster = new TKlassenauswertung;
    fenster->lade(abgabedateien(dir.path()));
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster));
}

void TestKlassenfenster::tabelle()
{
    QTableWidget* t = fenster->tabelle;
    QCOMPARE(t->rowCount(), 30);
    QCOMPARE(t->columnCount(), 3 + aufgaben);
    QCOMPARE(fenster->lb_kopf->textFormat(), Qt::PlainText);
    QVERIFY(fenster->bt_export->isEnabled());
    int gesehen = 0;
    for (int z = 0; z < t->rowCount(); ++z) {
        const QString n = t->item(z, 1)->text();
        const int i = n == QStringLiteral("<b>Max</b>") ? 7 : n.section(QLatin1Char(' '), 1).toInt();
        QCOMPARE(n, QString::fromStdString(name(i)));
        int richtig = 0;
        for (int a = 1; a <= aufgaben; ++a) {
            const QTableWidgetItem* c = t->item(z, 2 + a);
            if (a > aufgaben - i % 3) {
                QCOMPARE(c->text(), QString());
                continue;
            }
            const Wertung w = urteil(i, a);
            richtig += w == Wertung::Richtig;
            QCOMPARE(c->text(), urteilszeichen(w));
            QCOMPARE(c->background().color(), QColor(urteilsfarbe(w)));
            QVERIFY(c->data(Qt::AccessibleTextRole).toString().contains(QString::fromStdString(wertungstext(w))));
        }
        QCOMPARE(t->item(z, 2)->text(), QStringLiteral("%1 von %2").arg(richtig).arg(aufgaben - i % 3));
        ++gesehen;
    }
    QCOMPARE(gesehen, 30);
    // headings whole, the sort mark included
    for (int c = 0; c < t->columnCount(); ++c)
        QVERIFY2(t->columnWidth(c) >= t->horizontalHeader()->sectionSizeHint(c), qPrintable(QString::number(c)));
    // before anything is loaded the headings say what will come
    TKlassenauswertung leer;
    QCOMPARE(leer.tabelle->horizontalHeaderItem(0)->text(), QStringLiteral("Klasse"));
    QCOMPARE(leer.tabelle->horizontalHeaderItem(2)->text(), QStringLiteral("Richtig"));
    // three symbols apart, not colour alone
    QCOMPARE(QSet<QString>({urteilszeichen(Wertung::Richtig), urteilszeichen(Wertung::Falsch),
                            urteilszeichen(Wertung::Uebersprungen)}).size(), 3);

    const QString aus = fenster->ausgelassen->toPlainText();
    QVERIFY2(aus.contains(QStringLiteral("kaputt.linearo")) && aus.contains(QString::fromUtf8("unvollständig")),
             qPrintable(aus));
    QCOMPARE(fenster->uebersicht->rowCount(), int(fenster->auswertung().jeAufgabe.size() + fenster->auswertung().jeTyp.size()));
}

void TestKlassenfenster::zelleWiedergeben()
{
    QTableWidget* t = fenster->tabelle;
    // the markup student's exercise 5, as the rows stand sorted
    t->sortItems(1, Qt::DescendingOrder);
    int zeile = -1;
    for (int z = 0; z < t->rowCount(); ++z)
        if (t->item(z, 1)->text() == QStringLiteral("<b>Max</b>"))
            zeile = z;
    QVERIFY(zeile >= 0);
    fenster->waehle(zeile, 2 + 5);
    TAuswertung* a = fenster->Auswertung;
    QVERIFY(a && a->isVisible());
    QCOMPARE(a->windowTitle(), QString::fromUtf8("Auswertung – <b>Max</b>"));
    QCOMPARE(a->liste->horizontalHeaderItem(3)->text(), QStringLiteral("Antwort"));
    const int i = a->liste->item(a->liste->currentRow(), 0)->data(Qt::UserRole).toInt();
    QCOMPARE(a->test().uebungen[std::size_t(i)].nummer, 5);
    QVERIFY(!a->lb_hinweis->isVisible());
    const Wiedergabe w = wiedergeben(gleiche[4]);
    QCOMPARE(a->im_bild->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
             w.bild.bild().convertToFormat(QImage::Format_RGB32));

    // a cell the student never reached opens nothing new
    a->hide();
    int kurz = -1;
    for (int z = 0; z < t->rowCount(); ++z)
        if (t->item(z, 2 + aufgaben)->text().isEmpty())
            kurz = z;
    QVERIFY(kurz >= 0);
    fenster->waehle(kurz, 2 + aufgaben);
    QVERIFY(!a->isVisible());
}

QTEST_MAIN(TestKlassenfenster)
#include "test_app_klasse.moc"
