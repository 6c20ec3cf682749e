// Replaying the recorded draws of an exercise redraws its picture and its
// worked solution pixel for pixel: whole runs through the main window with
// the program's own source of chance, each exercise answered right, wrong or
// skipped, and every record replayed against the live picture and sheet as
// they stood when it was counted.

#include "aufgaben.h"
#include "aufzeichnung.h"
#include "loesungsblatt.h"
#include "programm.h"
#include "terms.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tokbottomdlg.h"
#include "wiedergabe.h"
#include "zufall.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>

namespace {

struct Stand {
    QImage bild;
    QImage blatt;
};

// Two grid points on the correct line, in pixels (empty if none is found).
QList<QPoint> punkteAufGerade(const TForm1& f)
{
    double a = 0, b = 0, c = 0;
    QList<QPoint> p;
    if (!gleichungLesen(f.ergebnis, a, b, c))
        return p;
    const Tksys& ks = *f.ks;
    for (int i = -6; i <= 6 && p.size() < 2; ++i) {
        for (int j = -5; j <= 5 && p.size() < 2; ++j) {
            const double x = ks.xreal(ks.xnull + i * ks.xabstand);
            const double y = ks.yreal(ks.ynull + j * ks.yabstand);
            const bool drauf = b == 0 ? std::abs(x - c) < 1e-9 : std::abs(a * x + c - y) < 1e-9;
            if (drauf)
                p << QPoint(ks.xnull + i * ks.xabstand, ks.ynull + j * ks.yabstand);
        }
    }
    return p;
}

void klicke(TForm1& f, QPoint p)
{
    f.Image1MouseDown(Qt::LeftButton, {}, p.x(), p.y());
}

} // namespace

class TestWiedergabe : public QObject {
    Q_OBJECT
private slots:
    void gleichesBild_data();
    void gleichesBild();
    void abweichungBemerkt();
};

void TestWiedergabe::gleichesBild_data()
{
    QTest::addColumn<QList<int>>("typen");
    QTest::addColumn<unsigned>("saat");
    QTest::addColumn<int>("anzahl");
    for (int t = 1; t <= 10; ++t)
        QTest::addRow("Typ %d", t) << QList<int>{t} << unsigned(100 + t) << 12;
    // One window through all types in turn: what one exercise leaves on the
    // picture or the sheet must not leak into the replay of the next.
    QTest::addRow("alle Typen") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 7u << 60;
}

void TestWiedergabe::gleichesBild()
{
    QFETCH(QList<int>, typen);
    QFETCH(unsigned, saat);
    QFETCH(int, anzahl);

    Uhrzufall zufall(saat);
    Programm programm;
    TForm1& f = *programm.Form1;
    f.setzeZufall(zufall);
    programm.zeige();
    for (int t = 1; t <= 10; ++t)
        programm.OKBottomDlg->typBox(t)->setChecked(typen.contains(t));
    f.fragentypen();

    std::vector<Stand> live;
    int gezeichnet = 0, geloest = 0;
    for (int k = 0; k < anzahl; ++k) {
        f.bt_next->click();
        const int art = k % 3;   // 0 right, 1 wrong, 2 skipped
        if (f.zeichenfrage) {
            const QList<QPoint> p = punkteAufGerade(f);
            QCOMPARE(p.size(), 2);
            if (art == 0) {
                klicke(f, p[0]);
                klicke(f, p[1]);
            } else if (art == 1) {
                // A parallel one division beside the correct line: wrong.
                const QPoint d = p[0].x() == p[1].x() ? QPoint(f.ks->xabstand, 0) : QPoint(0, f.ks->yabstand);
                klicke(f, p[0] + d);
                klicke(f, p[1] + d);
                ++gezeichnet;
            } else {
                klicke(f, p[1]);   // a half-drawn line stays on the picture
            }
        } else if (art != 2) {
            const QString falsch = f.zahlfrage ? QStringLiteral("12345") : QStringLiteral("y = 12345x");
            f.ed_antwort->setText(art == 0 ? QString::fromStdString(f.ergebnis) : falsch);
        }
        if (art != 2) {
            f.Bt_ok->click();
            QVERIFY(f.beantwortet);
        }
        live.push_back({f.Image1->Canvas.bild().copy(), programm.Fm_loesung->Image1->Canvas.bild().copy()});
        geloest += !programm.Fm_loesung->leer();
    }
    f.bt_next->click();   // counts the last one if it was skipped

    const Testlauf* t = f.aufzeichnung->zuletzt();
    QVERIFY(t);
    QCOMPARE(int(t->uebungen.size()), anzahl);
    for (int k = 0; k < anzahl; ++k) {
        const Uebung& u = t->uebungen[std::size_t(k)];
        QCOMPARE(u.nummer, k + 1);
        QVERIFY(typen.contains(u.typ));
        const Wertung erwartet = k % 3 == 0 ? Wertung::Richtig : k % 3 == 1 ? Wertung::Falsch : Wertung::Uebersprungen;
        QCOMPARE(int(u.wertung), int(erwartet));
        const Wiedergabe w = wiedergeben(u);
        QVERIFY2(!w.abweichend, qPrintable(QStringLiteral("Übung %1").arg(k + 1)));
        QVERIFY2(w.bild.bild() == live[std::size_t(k)].bild, qPrintable(QStringLiteral("Bild der Übung %1").arg(k + 1)));
        QVERIFY2(w.blatt.bild() == live[std::size_t(k)].blatt, qPrintable(QStringLiteral("Blatt der Übung %1").arg(k + 1)));
    }
    if (typen.contains(3) || typen.contains(4))
        QVERIFY(gezeichnet > 0);
    if (typen.contains(5))
        QVERIFY(geloest > 0);
}

// A record the generator no longer fits (another version, a damaged row) is
// marked, so the review can say its picture may differ.
void TestWiedergabe::abweichungBemerkt()
{
    Uhrzufall quelle(5);
    Aufnahmezufall aufnahme(quelle);
    aufnahme.Random(3);   // the draw that picked the type
    TCanvas bild(401, 353), blatt(409, 257);
    bild.Font.Name = blatt.Font.Name = "arial";
    Tksys ks(bild);
    Loesungsblatt lb(blatt);
    lb.loesche();
    Aufgabe a;
    q2punkte(a, aufnahme, ks, lb);

    Uebung u;
    u.typ = 5;
    u.zuege = aufnahme.zuege;
    u.frage = a.frage;
    u.ergebnis = a.ergebnis;
    u.bildbreite = 401;
    u.bildhoehe = 353;
    u.blattbreite = 409;
    u.blatthoehe = 257;
    const Wiedergabe w = wiedergeben(u);
    QVERIFY(!w.abweichend);
    QVERIFY(w.bild.bild() == bild.bild());
    QVERIFY(w.blatt.bild() == blatt.bild());

    Uebung andereFrage = u;
    andereFrage.frage += " ";
    QVERIFY(wiedergeben(andereFrage).abweichend);
    Uebung zuWenig = u;
    zuWenig.zuege.pop_back();
    QVERIFY(wiedergeben(zuWenig).abweichend);
    Uebung zuViel = u;
    zuViel.zuege.push_back(0);
    QVERIFY(wiedergeben(zuViel).abweichend);
    Uebung keinTyp = u;
    keinTyp.typ = 11;
    QVERIFY(wiedergeben(keinTyp).abweichend);
    // Draws that end before the generator does, or lie beyond their bound,
    // end the replay instead of looping or reading past a table.
    for (const int falsch : {-5, 1000000}) {
        Uebung jenseits = u;
        jenseits.zuege[1] = falsch;
        QVERIFY(wiedergeben(jenseits).abweichend);
    }
    Uebung nurTyp = u;
    nurTyp.zuege.resize(1);
    QVERIFY(wiedergeben(nurTyp).abweichend);
}

QTEST_MAIN(TestWiedergabe)
#include "test_verlauf_wiedergabe.moc"
