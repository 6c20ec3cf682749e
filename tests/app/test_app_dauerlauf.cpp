// A long random session on the real main window with the real generators:
// tens of thousands of seeded actions of every kind a student can do, and
// after each one the state must hold together. Also what must not pile up
// over a long session. A failure names its seed;
// LINEARO_SAAT=<seed> repeats that session, LINEARO_AKTIONEN=<n> sets its length.

#include "bedienung.h"

#include "canvas.h"
#include "programm.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tksys.h"
#include "tlabel.h"
#include "tokbottomdlg.h"
#include "tokbottomdlg1.h"
#include "zufall.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>
#include <random>

namespace {

// Under a sanitizer every action costs several times as much.
#if defined(__SANITIZE_ADDRESS__)
constexpr int standardAktionen = 10000;
#else
constexpr int standardAktionen = 30000;
#endif

// Bytes the program holds on the heap now (every thread's arena).
std::size_t heap()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

int ausUmgebung(const char* name, int sonst)
{
    bool ok = false;
    const int wert = qEnvironmentVariableIntValue(name, &ok);
    return ok ? wert : sonst;
}

// The state after every action: the score caption matches the counters, the
// buttons match whether an exercise is open and time is left, and no drag or
// modal window is left behind.
QString zustandsfehler(const TForm1& f)
{
    const int r = f.lb_richtig->Tag;
    const int n = f.ablauf.fragenzahl - 1;
    const QString stand = QStringLiteral("%1 von %2").arg(r).arg(n);
    if (f.lb_richtig->text() != stand)
        return QStringLiteral("Stand \"%1\", erwartet \"%2\"").arg(f.lb_richtig->text(), stand);
    if (r < 0 || r > n)
        return QStringLiteral("%1 richtig von %2").arg(r).arg(n);
    const bool zeitDa = f.im_zeit->Tag < f.im_zeit->width();
    const bool offen = !f.beantwortet;
    if (f.Bt_ok->isEnabled() != (offen && zeitDa))
        return QStringLiteral("OK %1, Aufgabe %2, Zeit %3")
            .arg(f.Bt_ok->isEnabled() ? "an" : "aus", offen ? "offen" : "zu", zeitDa ? "da" : "um");
    if (f.bt_next->isEnabled() != zeitDa)
        return QStringLiteral("weiter %1 bei Zeit %2").arg(f.bt_next->isEnabled() ? "an" : "aus", zeitDa ? "da" : "um");
    if (f.standardKnopf() != (offen ? f.Bt_ok : f.bt_next))
        return QStringLiteral("Enter drückt den falschen Knopf");
    if (!zeitDa && memo(f) != QStringLiteral("Die Zeit ist abgelaufen."))
        return QStringLiteral("nach der Zeit steht \"%1\" da").arg(memo(f));
    if (ziehvorgaenge() != 0)
        return QStringLiteral("ein Ziehen läuft");
    if (QApplication::activeModalWidget())
        return QStringLiteral("ein modales Fenster ist offen");
    return {};
}

// QTest::keyClicks takes Latin-1 letters only: others go in as key events
// that carry just their text, as an input method sends them. A long text
// comes in one such event, as a paste does; key by key it would cost time
// growing with the square of its length.
void tippe(QWidget* w, const QString& t)
{
    if (t.size() > 40) {
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, t, Qt::NoModifier);
        return;
    }
    for (const QChar c : t) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class Affe {
public:
    Affe(Programm& p, unsigned saat) : p(p), f(*p.Form1), gen(saat) {}

    // One random action; returns its name for the failure message. Many ways
    // lead to a modal window (a click, Space on a button, Alt+L), so every
    // action runs with the closer standing by.
    QString handle()
    {
        QString name;
        modal([&] { name = eineAktion(); });
        return name;
    }

    // The modal windows that came up during the session.
    QSet<QDialog*> gezeigt;

private:
    Programm& p;
    TForm1& f;
    std::mt19937 gen;

    QString eineAktion()
    {
        switch (wahl({10, 8, 8, 3, 16, 6, 8, 8, 5, 1, 2, 1, 8, 5, 3, 2})) {
        case 0:
            QTest::mouseClick(f.bt_next, Qt::LeftButton);
            return QStringLiteral("weiter");
        case 1:
            QTest::mouseClick(f.Bt_ok, Qt::LeftButton);
            return QStringLiteral("OK");
        case 2:
            QTest::keyClick(ziel(), zahl(2) ? Qt::Key_Return : Qt::Key_Enter);
            return QStringLiteral("Enter");
        case 3:
            QTest::keyClick(ziel(), Qt::Key_Escape);
            return QStringLiteral("Escape");
        case 4: {
            const QString t = text();
            tippe(zahl(4) ? ziel() : f.ed_antwort, t);
            return QStringLiteral("tippe %1 Zeichen").arg(t.size());
        }
        case 5:
            return taste();
        case 6: {
            const QPoint pt(zahl(431) - 15, zahl(383) - 15);
            QTest::mouseClick(f.Image1, zahl(2) ? Qt::LeftButton : Qt::RightButton, {}, pt);
            return QStringLiteral("Klick Bild (%1|%2)").arg(pt.x()).arg(pt.y());
        }
        case 7: {
            const Tksys& ks = *f.ks;
            const QPoint pt((zahl(15) - 7) * ks.xabstand + ks.xnull + zahl(7) - 3,
                            (zahl(13) - 6) * ks.yabstand + ks.ynull + zahl(7) - 3);
            QTest::mouseClick(f.Image1, Qt::LeftButton, {}, pt);
            return QStringLiteral("Klick Gitter (%1|%2)").arg(pt.x()).arg(pt.y());
        }
        case 8:
            return ziehen();
        case 9: {
            QAction* dauer[] = {f.N5Minuten1, f.N10Minuten1, f.N15Minuten1};
            QAction* a = dauer[zahl(3)];
            a->trigger();
            return a->text();
        }
        case 10:
            f.Schwierigkeitswahl1->trigger();
            return QStringLiteral("Aufgabentypen");
        case 11:
            f.hilfe->trigger();
            return QStringLiteral("Eingabehinweise");
        case 12:
            // a hidden button takes no click from a student
            if (f.bt_loesung->isHidden())
                return QStringLiteral("keine Lösung");
            QTest::mouseClick(f.bt_loesung, Qt::LeftButton);
            return QStringLiteral("Lösung");
        case 13: {
            // now and then far past the end of the time
            const int n = zahl(10) == 0 ? 100 + zahl(300) : 1 + zahl(5);
            for (int i = 0; i < n; ++i)
                f.Timer1Timer();
            return QStringLiteral("%1 Ticks").arg(n);
        }
        case 14: {
            const QPoint pt(zahl(f.flaeche->width()), zahl(f.flaeche->height()));
            QWidget* w = f.flaeche->childAt(pt);
            if (!w)
                w = f.flaeche;
            QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(f.flaeche, pt));
            return QStringLiteral("Klick Fenster (%1|%2)").arg(pt.x()).arg(pt.y());
        }
        default:
            QCoreApplication::processEvents();
            return QStringLiteral("Ereignisse");
        }
    }

    int zahl(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }

    int wahl(std::initializer_list<int> gewichte)
    {
        std::discrete_distribution<int> d(gewichte.begin(), gewichte.end());
        return d(gen);
    }

    QWidget* ziel()
    {
        QWidget* w = f.focusWidget();
        return w ? w : &f;
    }

    QString text()
    {
        static const char zeichen[] = " +-.,eE0123456789xyXY=/|()";
        QString t;
        switch (wahl({4, 3, 3, 2, 1, 1, 1})) {
        case 0:   // the right answer, as stored
            t = QString::fromStdString(f.ergebnis);
            break;
        case 1:
            t = QString::number(zahl(41) - 20);
            if (zahl(2))
                t += (zahl(2) ? "/" : ",") + QString::number(zahl(12));
            break;
        case 2:
            t = QStringLiteral("y=%1x%2%3").arg(zahl(11) - 5).arg(zahl(2) ? "+" : "-").arg(zahl(10));
            break;
        case 3:
            for (int i = zahl(12); i > 0; --i)
                t += QChar(zeichen[zahl(sizeof zeichen - 1)]);
            break;
        case 4:   // very long
            for (int i = 200 + zahl(2000); i > 0; --i)
                t += QChar(zeichen[zahl(sizeof zeichen - 1)]);
            break;
        case 5: {   // broken UTF-8, as a paste from elsewhere brings it
            QByteArray b;
            for (int i = 1 + zahl(20); i > 0; --i)
                b += char(zahl(256));
            t = QString::fromUtf8(b);
            break;
        }
        default:   // umlauts, signs of the sheet, a lone surrogate
            t = QString::fromUtf8("ä·€°ß") + QChar(0xD800) + QChar(0x2060);
            break;
        }
        return t;
    }

    QString taste()
    {
        static const QKeyCombination tasten[] = {
            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab, Qt::Key_Left, Qt::Key_Home, Qt::Key_End,
            Qt::Key_Space, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y,
            Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Left,
            Qt::ALT | Qt::Key_L,
        };
        const QKeyCombination k = tasten[zahl(std::size(tasten))];
        QTest::keyClick(ziel(), k.key(), k.keyboardModifiers());
        return QStringLiteral("Taste %1").arg(QKeySequence(k).toString());
    }

    QString ziehen()
    {
        QWidget* wo[] = {f.Memo1->viewport(), f.Image1, f.ed_antwort};
        QWidget* w = wo[zahl(3)];
        if (zahl(2))
            f.Memo1->selectAll();
        if (zahl(2))
            f.ed_antwort->selectAll();
        QPoint pt(zahl(w->width()), zahl(w->height()));
        QTest::mousePress(w, Qt::LeftButton, {}, pt);
        for (int i = 1 + zahl(6); i > 0; --i) {
            pt += QPoint(zahl(121) - 60, zahl(121) - 60);
            QTest::mouseMove(w, pt);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, pt);
        return QStringLiteral("Ziehen");
    }

    // Runs an action that may open a modal window; whatever opens is played
    // with a little and closed, in one of the ways a student closes it.
    template <class F>
    void modal(F aktion)
    {
        QTimer schliesser;
        schliesser.setInterval(0);
        QObject::connect(&schliesser, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            gezeigt.insert(d);
            if (d == p.OKBottomDlg) {
                const bool keine = zahl(8) == 0;
                for (int t = 1; t <= 10; ++t) {
                    QCheckBox* b = p.OKBottomDlg->typBox(t);
                    if (keine)
                        b->setChecked(false);
                    else if (zahl(4) == 0)
                        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
                }
            }
            switch (zahl(4)) {
            case 0:
                QTest::keyClick(d, Qt::Key_Escape);
                break;
            case 1:
                QTest::keyClick(d, Qt::Key_Return);
                break;
            case 2:
                d->close();
                break;
            default:
                d->reject();
                break;
            }
        });
        schliesser.start();
        aktion();
        schliesser.stop();
    }
};

} // namespace

class TestAppDauerlauf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }

    // Each emptying of the answer field drops its undo history: kept, it
    // grew with every keystroke of a session (4 MB after 10 000 actions).
    void antwortOhneAltlast_data()
    {
        QTest::addColumn<int>("wie");
        QTest::newRow("weiter") << 0;
        QTest::newRow("neuer Test") << 1;
        QTest::newRow("Zeit um") << 2;
    }
    void antwortOhneAltlast()
    {
        QFETCH(int, wie);
        Uhrzufall zufall(7);
        Programm p;
        TForm1& f = *p.Form1;
        f.setzeZufall(zufall);
        p.zeige();
        weiter(f);
        tippe(f.ed_antwort, QStringLiteral("y = 123x"));
        QVERIFY(f.ed_antwort->isUndoAvailable());
        if (wie == 0) {
            weiter(f);
        } else if (wie == 1) {
            f.N10Minuten1->trigger();
        } else {
            while (f.im_zeit->Tag < f.im_zeit->width())
                f.Timer1Timer();
        }
        QVERIFY(f.ed_antwort->text().isEmpty());
        QVERIFY(!f.ed_antwort->isUndoAvailable());
    }

    void zufallslauf_data()
    {
        QTest::addColumn<unsigned>("saat");
        const int vorgegeben = ausUmgebung("LINEARO_SAAT", -1);
        if (vorgegeben >= 0) {
            QTest::newRow("vorgegeben") << unsigned(vorgegeben);
            return;
        }
        QTest::newRow("1") << 20261217u;
        QTest::newRow("2") << 4711u;
    }
    void zufallslauf()
    {
        QFETCH(unsigned, saat);
        const int aktionen = ausUmgebung("LINEARO_AKTIONEN", standardAktionen) / 2;

        Uhrzufall zufall(saat);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        Programm p;
        p.Form1->setzeZufall(zufall);
        p.Form1->verlaufOeffnen(ordner.filePath(QStringLiteral("verlauf.sqlite")));
        p.zeige();
        Affe affe(p, saat);

        QStringList zuletzt;
        bool richtig = false, zeitUm = false;
        // Memory after warm-up (a third of the session: every window seen,
        // fonts and glyphs known) against the end.
        const int warm = aktionen / 3;
        std::size_t heapWarm = 0;
        for (int i = 0; i < aktionen; ++i) {
            if (i == warm)
                heapWarm = heap();
            const int vorher = p.Form1->lb_richtig->Tag;
            zuletzt << affe.handle();
            richtig = richtig || p.Form1->lb_richtig->Tag > vorher;
            zeitUm = zeitUm || p.Form1->im_zeit->Tag >= p.Form1->im_zeit->width();
            if (zuletzt.size() > 12)
                zuletzt.removeFirst();
            const QString fehler = zustandsfehler(*p.Form1);
            if (!fehler.isEmpty())
                QFAIL(qPrintable(QStringLiteral("Saat %1, Aktion %2: %3\nzuletzt: %4")
                                     .arg(saat).arg(i).arg(fehler, zuletzt.join(QStringLiteral(", ")))));
        }
        // Flat after warm-up: what is added from there on is bounded (caches
        // filling up to their limit, the last test), the same half MiB or so
        // after 10 000 actions as after 50 000; records piling up would grow
        // with the session. Sanitizers keep freed memory on purpose.
#if !defined(__SANITIZE_ADDRESS__)
        if (aktionen >= 3000) {
            const double zuwachs = double(heap()) - double(heapWarm);
            qInfo("Heap nach dem Aufwärmen: %+.0f KiB in %d Aktionen", zuwachs / 1024, aktionen - warm);
            QVERIFY2(zuwachs < 1.5 * 1024 * 1024,
                     qPrintable(QStringLiteral("Saat %1: %2 KiB mehr nach dem Aufwärmen")
                                    .arg(saat).arg(zuwachs / 1024, 0, 'f', 0)));
        }
#endif
        // A long session reaches the places that matter, or the actions have
        // lost their aim.
        if (aktionen >= 10000) {
            QVERIFY(richtig);
            QVERIFY(zeitUm);
            QVERIFY(affe.gezeigt.contains(p.OKBottomDlg));
            QVERIFY(affe.gezeigt.contains(p.OKBottomDlg1));
            QVERIFY(affe.gezeigt.contains(p.Fm_loesung));
        }
    }
};

QTEST_MAIN(TestAppDauerlauf)
#include "test_app_dauerlauf.moc"
