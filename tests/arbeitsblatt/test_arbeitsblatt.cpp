// The worksheet: its exercises are the code test's own, its key the
// generators' answers and worked solutions, and its PDF read back with
// poppler-utils (text, a 300 dpi render) says what a teacher would check.

#include "aufgabentypen.h"
#include "blattdruck.h"
#include "codewahl.h"
#include "loesungsblatt.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Builds a setting with only the listed types switched on. Several versions get their own numbers,
// and one version shares them; the "Versionen, alle gleich" row of zurueckgewiesen shows that two
// versions without their own numbers are rejected.
Blatteinstellung einstellung(std::initializer_list<int> typen, int anzahl, int versionen)
{
    Blatteinstellung e;
    for (int t : typen)
        e.code.typen[std::size_t(t)] = true;
    e.code.eigeneZahlen = versionen > 1;
    // A fixed seed, so every run makes the same sheet; gleicheBytes relies on this and changes the
    // seed by one to get a different PDF.
    e.code.saat = 0x2'1bad'cafeu;
    e.anzahl = anzahl;
    e.versionen = versionen;
    e.titel = "Geraden – Klassenarbeit";
    return e;
}

// Runs a poppler tool on the PDF; its standard output.
QByteArray poppler(const QString& programm, QStringList argumente, const QByteArray& pdf, QTemporaryDir& ort)
{
    // Poppler reads from a file, so the PDF is first written into the temporary directory. A
    // failed open or a short write returns an empty array, which callers then see as empty text or
    // a null image.
    const QString datei = ort.filePath(QStringLiteral("blatt.pdf"));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return {};
    f.close();
    QProcess p;
    argumente << datei;
    // pdftoppm takes an output file prefix, here "seite" in the same directory, while pdftotext
    // takes "-" to write to standard output.
    if (programm == QStringLiteral("pdftoppm"))
        argumente << ort.filePath(QStringLiteral("seite"));
    else
        argumente << QStringLiteral("-");
    p.start(programm, argumente);
    // Waits up to 60 seconds. A timeout, a missing program or a nonzero exit code all give an
    // empty result instead of partial output.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Collapses runs of whitespace, including the line breaks pdftotext inserts, so a long exercise
// text wrapped over two lines still matches its one-line original.
QString einfach(const QString& s)
{
    return s.simplified();
}

// Page `seite` (from 0) of the PDF as a grey image at 300 dpi.
QImage seite300(const QByteArray& pdf, int seite, QTemporaryDir& ort)
{
    // Poppler counts pages from 1, and giving the same page to -f and -l renders just that one
    // page.
    const QString n = QString::number(seite + 1);
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
             QStringLiteral("-f"), n, QStringLiteral("-l"), n},
            pdf, ort);
    // With -gray and -singlefile, pdftoppm writes exactly one file, seite.pgm, under the prefix
    // passed by poppler. If nothing was written, the image stays null and the callers' isNull
    // checks catch it.
    return QImage(ort.filePath(QStringLiteral("seite.pgm"))).convertToFormat(QImage::Format_Grayscale8);
}

// Millimetres to pixels at 300 dpi, with 25.4 mm to the inch. For example, 5 mm gives 5 * 300 /
// 25.4 ≈ 59.06 px, the spacing kaestchen5mm expects.
double px300(double mm) { return mm * 300 / 25.4; }

// The pages as arbeitsblattPdf lays them out.
std::vector<Blattseite> plan(const Blattdruck& d)
{
    // The writer only supplies the resolution and a marginless A4 page to seiten, so the parts and
    // rectangles come out in the same millimetre coordinates as the printed PDF.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    QPdfWriter w(&b);
    w.setResolution(pdfAufloesung);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    return d.seiten(w);
}

// Centres of the runs of grid-grey pixels along a row or column.
std::vector<double> linienmitten(const QImage& bild, bool zeile, int fest, int von, int bis)
{
    // Walks from von up to bis. A pixel darker than 235 opens a run, and the next lighter pixel
    // closes it at the mean of its first and last dark index. Example: dark at 100, 101 and 102
    // with 103 light gives 101. Index bis is never read; it counts as white (255), so a run
    // reaching the end is still closed.
    std::vector<double> mitten;
    int anfang = -1;
    for (int i = von; i <= bis; ++i) {
        const int g = i < bis ? qGray(zeile ? bild.pixel(i, fest) : bild.pixel(fest, i)) : 255;
        if (g < 235 && anfang < 0)
            anfang = i;
        if (g >= 235 && anfang >= 0) {
            mitten.push_back((anfang + i - 1) / 2.0);
            anfang = -1;
        }
    }
    return mitten;
}

} // namespace

class TestArbeitsblatt : public QObject {
    Q_OBJECT
private slots:
    void wieAmBildschirm_data();
    void wieAmBildschirm();
    void zurueckgewiesen_data();
    void zurueckgewiesen();
    void loesungslinie_data();
    void loesungslinie();
    void versionenVerschieden();
    void keineAufgabeGeteilt();
    void pdfText();
    void gleicheBytes();
    void kaestchen5mm();
    void graustufen();
};

// Every exercise of every version is the one the code test makes with the
// same source: text, answer, the sheet's words and the picture's content.
void TestArbeitsblatt::wieAmBildschirm_data()
{
    // One row per exercise type, 1 to 10.
    QTest::addColumn<int>("typ");
    for (int t = 1; t <= 10; ++t)
        QTest::addRow("Typ %d", t) << t;
}

void TestArbeitsblatt::wieAmBildschirm()
{
    QFETCH(int, typ);
    // Six exercises of a single type in each of three versions.
    const Blatteinstellung e = einstellung({typ}, 6, 3);
    const std::vector<Blattversion> vs = arbeitsblatt(e);
    QCOMPARE(vs.size(), std::size_t(3));
    const Typliste typen{0, typ};
    for (const Blattversion& v : vs) {
        // The source depends on the setting and the version index. wahl.zufall(b.nummer) hands out
        // the source for that exercise number, so rebuilding an exercise here starts from what the
        // sheet used.
        Codewahl wahl(e.code, std::uint64_t(v.index));
        QCOMPARE(v.aufgaben.size(), std::size_t(6));
        for (const Blattaufgabe& b : v.aufgaben) {
            // Fresh canvases and a fresh coordinate system for every exercise, so nothing drawn
            // for one exercise can leak into the next.
            TCanvas bild(401, 353), blattbild(409, 257);
            bild.Font.Name = "arial";
            blattbild.Font.Name = "arial";
            Tksys ks(bild);
            Loesungsblatt blatt(blattbild);
            blatt.loesche();
            Aufgabe a;
            Zufallsquelle& z = wahl.zufall(b.nummer);
            // With only this type in the list the draw must return it. The draw is still taken
            // from z before erzeuge, the order in which both come from z, so the generator sees z
            // in the same state.
            QCOMPARE(wahl.typ(typen, 1, z), typ);
            Blattaufgaben(a, z, ks, blatt).erzeuge(typ);

            QCOMPARE(b.typ, typ);
            QCOMPARE(b.frage, a.frage);
            QCOMPARE(b.ergebnis, a.ergebnis);
            QCOMPARE(inWorten(b.loesungsweg), blatt.inWorten());
            // Type 9 is the only type whose exercise has no picture.
            QCOMPARE(b.bild.has_value(), typ != 9);
            if (!b.bild)
                continue;
            QCOMPARE(b.bild->xteilung, ks.xteilung);
            QCOMPARE(b.bild->yteilung, ks.yteilung);
            QCOMPARE(b.bild->xnull, ks.xnull);
            QCOMPARE(b.bild->ynull, ks.ynull);
            QCOMPARE(b.bild->ersterQuadrant, ks.inhalt.ersterQuadrant);
            QCOMPARE(b.bild->xname, ks.inhalt.xname);
            QCOMPARE(b.bild->punkte, ks.inhalt.punkte);
            QCOMPARE(b.bild->linien.size(), ks.inhalt.linien.size());
            for (std::size_t i = 0; i < b.bild->linien.size(); ++i) {
                QCOMPARE(b.bild->linien[i].m, ks.inhalt.linien[i].m);
                QCOMPARE(b.bild->linien[i].n, ks.inhalt.linien[i].n);
                // Line colours map to kinds: red for a given line, lime for a line to read off,
                // any other colour for a plain graph.
                const TColor f = ks.inhalt.linien[i].farbe;
                const Linienart art = f == clRed ? Linienart::Gegeben
                    : f == clLime                 ? Linienart::Ablesen
                                                  : Linienart::Graph;
                QCOMPARE(b.bild->linien[i].art, art);
            }
            // The key draws the line to find where the student draws it or
            // builds it on a given line.
            const bool mitLinie = typ == 3 || typ == 4 || typ == 6 || typ == 7;
            QCOMPARE(b.loesungsbild.has_value(), mitLinie);
            if (mitLinie) {
                // The key picture repeats the exercise's lines and adds exactly one more, last, of
                // kind Loesung.
                QCOMPARE(b.loesungsbild->linien.size(), b.bild->linien.size() + 1);
                QCOMPARE(b.loesungsbild->linien.back().art, Linienart::Loesung);
            }
        }
    }
}

void TestArbeitsblatt::zurueckgewiesen_data()
{
    // Columns: whether type 5 is on, how many exercises, how many versions, whether versions get
    // their own numbers, and whether a sheet results.
    QTest::addColumn<bool>("mitTyp");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("versionen");
    QTest::addColumn<bool>("eigene");
    QTest::addColumn<bool>("gibt");
    // Both maxima are accepted, one past either is rejected, and several versions are rejected
    // unless they have their own numbers, while a single version needs none.
    QTest::newRow("gültig") << true << 5 << 2 << true << true;
    QTest::newRow("ohne Typ") << false << 5 << 1 << false << false;
    QTest::newRow("keine Aufgabe") << true << 0 << 1 << false << false;
    QTest::newRow("zu viele Aufgaben") << true << blattAnzahlMax + 1 << 1 << false << false;
    QTest::newRow("größte Zahl") << true << blattAnzahlMax << blattVersionenMax << true << true;
    QTest::newRow("zu viele Versionen") << true << 5 << blattVersionenMax + 1 << true << false;
    QTest::newRow("Versionen, alle gleich") << true << 5 << 2 << false << false;
    QTest::newRow("eine Version, gleiche Aufgaben") << true << 5 << 1 << false << true;
}

void TestArbeitsblatt::zurueckgewiesen()
{
    QFETCH(bool, mitTyp);
    QFETCH(int, anzahl);
    QFETCH(int, versionen);
    QFETCH(bool, eigene);
    QFETCH(bool, gibt);
    Blatteinstellung e = einstellung({}, anzahl, versionen);
    // einstellung was given no types, so type 5 is the only type that can be on.
    e.code.typen[5] = mitTyp;
    e.code.eigeneZahlen = eigene;
    // A rejected setting yields no versions at all and an empty PDF, not a partial one.
    QCOMPARE(arbeitsblatt(e).size(), std::size_t(gibt ? versionen : 0));
    QCOMPARE(arbeitsblattPdf(e).isEmpty(), !gibt);
}

void TestArbeitsblatt::loesungslinie_data()
{
    QTest::addColumn<QString>("gleichung");
    QTest::addColumn<bool>("gelesen");
    QTest::addColumn<bool>("senkrecht");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    // Columns: the equation text, whether it parses, whether the line is vertical, slope and
    // intercept. For "x = 10", n holds 10 and m is 0; a bare number such as "17" is not an
    // equation.
    QTest::newRow("Bruch") << "y = 4/3x+2" << true << false << 4.0 / 3 << 2.0;
    QTest::newRow("minus x") << "y = -x" << true << false << -1.0 << 0.0;
    QTest::newRow("waagerecht") << "y = -20" << true << false << 0.0 << -20.0;
    QTest::newRow("senkrecht") << "x = 10" << true << true << 0.0 << 10.0;
    QTest::newRow("keine Gleichung") << "17" << false << false << 0.0 << 0.0;
}

void TestArbeitsblatt::loesungslinie()
{
    QFETCH(QString, gleichung);
    QFETCH(bool, gelesen);
    Blattlinie l;
    // The leading :: picks the free function loesungslinie, not this slot of the same name.
    QCOMPARE(::loesungslinie(gleichung.toStdString(), l), gelesen);
    if (!gelesen)
        return;
    // QTEST compares against the value in the named column of the current row.
    QTEST(l.senkrecht, "senkrecht");
    QTEST(l.m, "m");
    QTEST(l.n, "n");
    QCOMPARE(l.art, Linienart::Loesung);
}

// Neighbours with versions A and B get other numbers on most exercises.
void TestArbeitsblatt::versionenVerschieden()
{
    // All ten types, 20 exercises and two versions. The loop counts exercises whose texts are
    // identical in both, and at most 4 of the 20 may match.
    const std::vector<Blattversion> vs = arbeitsblatt(einstellung({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 20, 2));
    QCOMPARE(vs.size(), std::size_t(2));
    int gleich = 0;
    for (std::size_t i = 0; i < 20; ++i)
        gleich += vs[0].aufgaben[i].frage == vs[1].aufgaben[i].frage;
    QVERIFY2(gleich <= 4, qPrintable(QString::number(gleich)));
}

void TestArbeitsblatt::keineAufgabeGeteilt()
{
    // Long worked solutions and key pictures: the most that must still fit.
    Blatteinstellung e = einstellung({5, 6, 7, 10}, blattAnzahlMax, 2);
    // plan gives the layout the PDF uses. Every part must lie between the top and bottom margins,
    // and any picture must lie inside its part and between the side margins.
    const Blattdruck d(e, arbeitsblatt(e));
    const std::vector<Blattseite> seiten = plan(d);
    int aufgaben = 0, schluessel = 0;
    for (const Blattseite& s : seiten) {
        QVERIFY(!s.teile.empty());
        for (const Blattteil& t : s.teile) {
            QVERIFY(t.y >= randOben);
            QVERIFY2(t.y + t.hoehe <= blattHoehe - randUnten, qPrintable(QString::number(t.y + t.hoehe)));
            aufgaben += t.art == Blattteil::Aufgabe;
            schluessel += t.art == Blattteil::Schluessel;
            const QRectF r = d.bildRechteck(s, t);
            if (!r.isNull()) {
                QVERIFY(r.top() >= t.y && r.bottom() <= t.y + t.hoehe);
                QVERIFY(r.left() >= randLinks && r.right() <= blattBreite - randRechts);
            }
        }
    }
    // Two versions of blattAnzahlMax exercises each give exactly that many exercise parts and key
    // parts. An exercise split over two pages would raise the count, and a dropped one would lower
    // it.
    QCOMPARE(aufgaben, 2 * blattAnzahlMax);
    QCOMPARE(schluessel, 2 * blattAnzahlMax);
}

// The PDF says every exercise text and, in its version's key, every answer.
void TestArbeitsblatt::pdfText()
{
    QTemporaryDir ort;
    const Blatteinstellung e = einstellung({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12, 2);
    const QByteArray pdf = arbeitsblattPdf(e);
    // -raw keeps text in content-stream order, so each version's sheet and key stay in sequence,
    // and -enc UTF-8 keeps the dashes and umlauts intact.
    const QString text = QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                                                   QStringLiteral("UTF-8")},
                                                   pdf, ort));
    QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) gab nichts aus");
    // The key of each version comes after that version's sheet, one after the other.
    const QStringList teile = text.split(QString::fromUtf8("Lösungen – Version "));
    // Two key headings split the text into three pieces: sheet A, then key A followed by sheet B,
    // then key B.
    QCOMPARE(teile.size(), 3);
    QVERIFY(einfach(teile[0]).contains(QString::fromUtf8("Geraden – Klassenarbeit")));
    QVERIFY(teile[0].contains(QStringLiteral("Name:")) && teile[0].contains(QStringLiteral("Klasse:"))
            && teile[0].contains(QStringLiteral("Datum:")));
    const std::vector<Blattversion> vs = arbeitsblatt(e);
    for (std::size_t v = 0; v < 2; ++v) {
        // Sheet B starts after "Version B" inside the middle piece; section with start 1 keeps
        // everything after that first occurrence, leaving key A behind.
        const QString blatt = einfach(v == 0 ? teile[0] : teile[1].section(QStringLiteral("Version B"), 1));
        const QString key = einfach(teile[v + 1]);
        for (const Blattaufgabe& a : vs[v].aufgaben) {
            QVERIFY2(blatt.contains(einfach(QString::fromStdString(a.frage))), a.frage.c_str());
            // A key line reads as the number, a dot, a space and the answer, such as "3. y =
            // 2x+1".
            const QString zeile = QString::number(a.nummer) + QStringLiteral(". ") + QString::fromStdString(a.ergebnis);
            QVERIFY2(key.contains(zeile), qPrintable(zeile));
        }
    }
    // The sheet's identifier from blattkennung has to appear somewhere in the printed text.
    QVERIFY(text.contains(QString::fromStdString(blattkennung(e))));
}

void TestArbeitsblatt::gleicheBytes()
{
    const Blatteinstellung e = einstellung({3, 6, 10}, 4, 2);
    const QByteArray a = arbeitsblattPdf(e);
    // Past the next second, which a date written into the PDF would show.
    QTest::qWait(1100);
    const QByteArray b = arbeitsblattPdf(e);
    QVERIFY(!a.isEmpty());
    // The same setting gives byte-identical PDFs, while a seed one higher gives a different file.
    QVERIFY(a == b);
    Blatteinstellung anders = e;
    anders.code.saat += 1;
    QVERIFY(arbeitsblattPdf(anders) != a);
}

// Squared paper of 5 mm: 59 pixels at 300 dpi between neighbouring lines,
// across and down.
void TestArbeitsblatt::kaestchen5mm()
{
    QTemporaryDir ort;
    // Drawing exercises: the empty grid.
    const Blatteinstellung e = einstellung({3}, 1, 1);
    const Blattdruck d(e, arbeitsblatt(e));
    const std::vector<Blattseite> seiten = plan(d);
    // The second part of the first page is expected to carry the exercise picture; the next check
    // requires its rectangle to exist.
    const QRectF r = d.bildRechteck(seiten[0], seiten[0].teile[1]);
    QVERIFY(!r.isNull());
    const QImage bild = seite300(arbeitsblattPdf(e), 0, ort);
    QVERIFY(!bild.isNull());
    for (bool zeile : {true, false}) {
        // Through the middle of the first row (column) of squares, clear of numbers.
        const int fest = int(px300(zeile ? r.top() + 2.5 : r.left() + 2.5));
        // Both ends move 5 px inward so the scan starts and stops inside the picture rectangle.
        const int von = int(px300(zeile ? r.left() : r.top())) + 5;
        const int bis = int(px300(zeile ? r.right() : r.bottom())) - 5;
        const std::vector<double> m = linienmitten(bild, zeile, fest, von, bis);
        // At least 15 lines are needed for the spacing check to mean anything. Each gap must be
        // within 1 px of 59, rounded from px300(5) ≈ 59.06.
        QVERIFY2(m.size() >= 15, qPrintable(QString::number(m.size())));
        for (std::size_t i = 1; i < m.size(); ++i) {
            const double abstand = m[i] - m[i - 1];
            QVERIFY2(std::abs(abstand - 59) <= 1, qPrintable(QStringLiteral("%1 bei %2").arg(abstand).arg(m[i])));
        }
    }
}

// Printed in grey, the given line stays solid and the solution line dashed.
void TestArbeitsblatt::graustufen()
{
    QTemporaryDir ort;
    // Type 7 with three exercises and one version. Only key pages are checked, and each key
    // picture must hold exactly two lines, the given one first and the solution second.
    const Blatteinstellung e = einstellung({7}, 3, 1);
    const Blattdruck d(e, arbeitsblatt(e));
    const std::vector<Blattseite> seiten = plan(d);
    const QByteArray pdf = arbeitsblattPdf(e);
    int geprueft = 0;
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        if (!seiten[i].schluessel)
            continue;
        const QImage bild = seite300(pdf, int(i), ort);
        QVERIFY(!bild.isNull());
        for (const Blattteil& t : seiten[i].teile) {
            const QRectF r = d.bildRechteck(seiten[i], t);
            if (r.isNull())
                continue;
            const Blattbild& b = *d.versionen()[0].aufgaben[std::size_t(t.aufgabe)].loesungsbild;
            QCOMPARE(b.linien.size(), std::size_t(2));
            auto liniePunkt = [&](const Blattlinie& l, double s) {
                // s from 0 to 1 across the picture (down for x = c).
                if (l.senkrecht)
                    return QPointF(Blattdruck::aufPapier(b, r, l.n, 0).x(), r.top() + s * r.height());
                // For a sloped line, x = 0 and x = 1 are mapped onto paper and the paper position
                // is interpolated linearly at x. The result may fall above or below r, and such
                // points are skipped further down.
                const QPointF a = Blattdruck::aufPapier(b, r, 0, l.n), c = Blattdruck::aufPapier(b, r, 1, l.m + l.n);
                const double x = r.left() + s * r.width();
                return QPointF(x, a.y() + (x - a.x()) * (c.y() - a.y()) / (c.x() - a.x()));
            };
            // Distance from q to the other line, taken as the closest of about 2000 sampled points
            // along it.
            auto abstand = [&](const Blattlinie& l, QPointF q) {
                double best = 1e9;
                for (double s = 0; s <= 1; s += 0.0005) {
                    const QPointF p = liniePunkt(l, s);
                    best = std::min(best, std::hypot(p.x() - q.x(), p.y() - q.y()));
                }
                return best;
            };
            const QPointF null = Blattdruck::aufPapier(b, r, 0, 0);
            double anteil[2];
            for (int k = 0; k < 2; ++k) {
                int dunkel = 0, gesamt = 0;
                // About 250 points along line k; only those clear of every obstacle count towards
                // gesamt.
                for (double s = 0.01; s < 1; s += 0.004) {
                    const QPointF q = liniePunkt(b.linien[std::size_t(k)], s);
                    // Clear of the frame, the axes, the other line and the point.
                    if (!r.adjusted(2, 2, -2, -2).contains(q) || std::abs(q.x() - null.x()) < 1.5
                        || std::abs(q.y() - null.y()) < 1.5 || abstand(b.linien[std::size_t(1 - k)], q) < 2.5)
                        continue;
                    bool nahePunkt = false;
                    for (const TPunkt& p : b.punkte) {
                        const QPointF o = Blattdruck::aufPapier(b, r, p.x, p.y);
                        nahePunkt = nahePunkt || std::hypot(o.x() - q.x(), o.y() - q.y()) < 2.5;
                    }
                    if (nahePunkt)
                        continue;
                    // The darkest of the 3×3 pixels around the point, so rounding to a pixel
                    // cannot miss a thin line. Below 150 counts as ink.
                    int dunkelst = 255;
                    const int x = qRound(px300(q.x())), y = qRound(px300(q.y()));
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            dunkelst = std::min(dunkelst, qGray(bild.pixel(x + dx, y + dy)));
                    dunkel += dunkelst < 150;
                    ++gesamt;
                }
                QVERIFY2(gesamt >= 30, qPrintable(QString::number(gesamt)));
                anteil[k] = double(dunkel) / gesamt;
            }
            QCOMPARE(b.linien[0].art, Linienart::Gegeben);
            // A solid given line must be inked at over 97 % of its points. The dashed solution
            // line must lie between 40 % and 85 %, which a solid or a missing line would both
            // fail.
            QVERIFY2(anteil[0] > 0.97, qPrintable(QString::number(anteil[0])));
            QVERIFY2(anteil[1] > 0.4 && anteil[1] < 0.85, qPrintable(QString::number(anteil[1])));
            ++geprueft;
        }
    }
    // Three exercises give three key pictures, and every one of them must have been checked.
    QCOMPARE(geprueft, 3);
}

QTEST_MAIN(TestArbeitsblatt)
#include "test_arbeitsblatt.moc"
