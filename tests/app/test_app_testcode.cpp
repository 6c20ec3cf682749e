// Tests from a code in the windows: the student's dialog (a refused code or
// name changes nothing), a test running with the code's types and length and
// the selection locked meanwhile, the class remembered, the same pictures in
// two windows, and the teacher's dialog.

#include "abgabe.h"
#include "aufzeichnung.h"
#include "bedienung.h"
#include "codewahl.h"
#include "tansage.h"
#include "tauswertung.h"
#include "tcodeeingabe.h"
#include "tcodeerstellen.h"
#include "testfenster.h"
#include "tfm_loesung.h"
#include "timage.h"
#include "tokbottomdlg.h"
#include "vorgaben.h"
#include "vorgabenanwenden.h"
#include "zugang.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QToolTip>

#include <set>

Q_DECLARE_METATYPE(Testcode)

namespace {

Testcode einstellung(std::initializer_list<int> typen, int minuten, bool eigene, std::uint64_t saat = 4711)
{
    Testcode c;
    for (int t : typen)
        c.typen[std::size_t(t)] = true;
    c.minuten = minuten;
    c.eigeneZahlen = eigene;
    c.saat = saat;
    return c;
}

QString codetext(const Testcode& c)
{
    return QString::fromStdString(testcodeSchreiben(c));
}

// Fills the student's dialog (up once the menu entry is chosen) and clicks
// the button; what the dialog then shows goes to nachher, and a dialog still
// open is cancelled.
struct Eingabe {
    QString code, name, klasse;
    // what the dialog left
    bool offenGeblieben = false;
    QString fehler;
    QString beschreibung;   // the code field's, for a screen reader
    bool fehlerGanz = true; // the reason and the fields have the height they need

    Eingabe(QString code, QString name, QString klasse)
        : code(std::move(code)), name(std::move(name)), klasse(std::move(klasse))
    {
    }
};

void codeEingeben(TForm1& f, Eingabe& e)
{
    imModalen([&e](QWidget* w) {
        auto* d = qobject_cast<TCodeeingabe*>(w);
        QVERIFY(d);
        d->ed_code->setText(e.code);
        d->ed_name->setText(e.name);
        if (!e.klasse.isNull())
            d->ed_klasse->setText(e.klasse);
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        e.offenGeblieben = d->isVisible();
        e.fehler = d->lb_fehler->isVisible() ? d->lb_fehler->text() : QString();
        e.beschreibung = d->ed_code->accessibleDescription();
        e.fehlerGanz = d->lb_fehler->height() >= d->lb_fehler->heightForWidth(d->lb_fehler->width());
        for (QLineEdit* feld : {d->ed_code, d->ed_name, d->ed_klasse})
            e.fehlerGanz = e.fehlerGanz && feld->height() >= feld->sizeHint().height();
        if (d->isVisible())
            QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    f.Testcode1->trigger();
}

// What the selection menu entry brings up: the lock's note or the dialog.
QString auswahlOeffnen(TForm1& f)
{
    QString was;
    imModalen([&was](QWidget* w) {
        was = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            QVERIFY(box->text().contains(QStringLiteral("Testcode")));
        qobject_cast<QDialog*>(w)->reject();
    });
    f.Schwierigkeitswahl1->trigger();
    return was;
}

// The program's own windows and generators, shown, with the given types ticked.
struct Echt {
    Programm programm;
    TForm1& f = *programm.Form1;
    explicit Echt(std::initializer_list<int> typen)
    {
        programm.zeige();
        for (int t = 1; t <= 10; ++t)
            programm.OKBottomDlg->typBox(t)->setChecked(std::find(typen.begin(), typen.end(), t) != typen.end());
        f.fragentypen();
    }
};

// On the box itself: a box wider than its caption takes clicks on its text only.
void klicke(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void zeitAblaufen(TForm1& f)
{
    while (f.ablauf.zustand != Zustand::ZeitUm)
        f.Timer1Timer();
}

} // namespace

class TestAppTestcode : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void abgelehnt_data();
    void abgelehnt();
    void codetestLaeuft();
    void klasseGemerkt();
    void gleicheBilder_data();
    void gleicheBilder();
    void eigeneZahlen();
    void erstellen();
    void zugang();
    void abgabeAmEnde();
    void sperren_data();
    void sperren();
    void erstellenInDenSperren();
    void abgeschaltet_data();
    void abgeschaltet();

private:
    QTemporaryDir einstellungen;
};

void TestAppTestcode::initTestCase()
{
    QVERIFY(einstellungen.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen.path());
    zugangEinschalten();
}

void TestAppTestcode::init()
{
    klasseMerken(QString());
}

void TestAppTestcode::abgelehnt_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meldung");
    const Testcode gut = einstellung({2, 5}, 15, false);
    const QString c = codetext(gut);
    QString tippfehler = c;
    tippfehler[5] = tippfehler[5] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QString verwechselt = c;
    verwechselt[2] = QLatin1Char('O');
    Testcode andere = gut;
    andere.version = generatorVersion + 1;
    const auto grund = [](const QString& text) {
        return QString::fromStdString(testcodeLesen(text.toStdString()).meldung);
    };
    QTest::newRow("kein Code") << "Hallo" << "Anna" << grund("Hallo");
    QTest::newRow("leer") << "" << "Anna" << grund("");
    QTest::newRow("Tippfehler") << tippfehler << "Anna" << grund(tippfehler);
    QTest::newRow("O statt Ziffer") << verwechselt << "Anna" << grund(verwechselt);
    QTest::newRow("andere Version") << codetext(andere) << "Anna" << grund(codetext(andere));
    QTest::newRow("ohne Namen") << c << "  " << QString::fromUtf8("Bitte gib deinen Namen ein.");
}

// The reason is shown in the dialog, which stays open; the running test
// goes on as it was.
void TestAppTestcode::abgelehnt()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, meldung);
    QVERIFY(!meldung.isEmpty());
    Aufbau a;
    a.nurTypen({1, 8});
    weiter(a.f);
    antworte(a.f, QStringLiteral("y = 2x+1"));
    weiter(a.f);
    const QString stand = a.f.lb_richtig->text();
    const QString frage = memo(a.f);
    const int fragenzahl = a.f.ablauf.fragenzahl;

    Eingabe e{code, name, QStringLiteral("8b")};
    codeEingeben(a.f, e);
    QVERIFY(e.offenGeblieben);
    QCOMPARE(e.fehler, meldung);
    QVERIFY(e.fehlerGanz);
    if (name.trimmed().isEmpty())
        QVERIFY(e.beschreibung.isEmpty());
    else
        QCOMPARE(e.beschreibung, meldung);

    QVERIFY(!a.f.codetest);
    QCOMPARE(a.f.ablauf.zustand, Zustand::Offen);
    QCOMPARE(a.f.ablauf.fragenzahl, fragenzahl);
    QCOMPARE(a.f.lb_richtig->text(), stand);
    QCOMPARE(memo(a.f), frage);
    QCOMPARE(a.f.testdauer, 300);
    QCOMPARE(a.f.ablauf.typanzahl, 2);
    QCOMPARE(gemerkteKlasse(), QString());
}

// Typed loosely, the code starts a test of its length and types; every
// exercise goes to the record with the code and its own seed. Meanwhile the
// types cannot change; after the time, and after a usual new test, they can.
void TestAppTestcode::codetestLaeuft()
{
    const Testcode c = einstellung({2, 5}, 15, false);
    Echt a({1, 3, 8});
    Eingabe e{QStringLiteral("lin ") + codetext(c).toLower().replace(QLatin1Char('-'), QLatin1Char(' ')),
              QStringLiteral(" Jörg  Müller "), QStringLiteral("8b")};
    codeEingeben(a.f, e);
    QVERIFY2(!e.offenGeblieben, qPrintable(e.fehler));
    QVERIFY(a.f.codetestLaeuft());
    QCOMPARE(a.f.testdauer, 900);
    QCOMPARE(a.f.ablauf.zustand, Zustand::Bereit);

    for (int n = 0; n < 12; ++n) {
        weiter(a.f);
        if (n % 2)
            antworte(a.f, QStringLiteral("y = 2x+1"));
    }
    QCOMPARE(auswahlOeffnen(a.f), QStringLiteral("codeSperre"));
    QVERIFY(a.programm.OKBottomDlg->typBox(1)->isChecked());
    QCOMPARE(a.f.ablauf.typanzahl, 2);
    weiter(a.f);
    antworte(a.f, QStringLiteral("y = 2x+1"));

    const Testlauf* t = a.f.aufzeichnung->aktueller();
    QVERIFY(t);
    QCOMPARE(t->code, codetext(c).toStdString());
    QCOMPARE(t->schueler, std::string("Jörg Müller"));
    QCOMPARE(t->klasse, std::string("8b"));
    QCOMPARE(t->testdauer, 900);
    QCOMPARE(t->uebungen.size(), std::size_t(13));
    const Codewahl wahl(c);
    QSet<int> typen;
    for (std::size_t i = 0; i < t->uebungen.size(); ++i) {
        const Uebung& u = t->uebungen[i];
        typen.insert(u.typ);
        // exercise i + 1 of the test, skipped ones counted
        QVERIFY(u.saat && *u.saat == wahl.saat(int(i) + 1));
    }
    QCOMPARE(typen, (QSet<int>{2, 5}));

    zeitAblaufen(a.f);
    // its hand-in is offered at once; this test leaves it
    QFileDialog* abgabe = nullptr;
    QTRY_VERIFY((abgabe = a.f.findChild<QFileDialog*>(QStringLiteral("abgabeOrdner"))));
    abgabe->reject();
    QVERIFY(!a.f.codetestLaeuft());
    QVERIFY(a.f.Auswertung);
    QVERIFY2(a.f.Auswertung->lb_kopf->text().contains(QStringLiteral("Testcode ") + codetext(c)),
             qPrintable(a.f.Auswertung->lb_kopf->text()));
    QVERIFY(a.f.Auswertung->lb_kopf->text().contains(QString::fromUtf8("Jörg Müller, 8b")));
    QCOMPARE(auswahlOeffnen(a.f), QStringLiteral("TOKBottomDlg"));

    a.f.Neu1Click(a.f.N5Minuten1);
    QVERIFY(!a.f.codetest);
    QCOMPARE(a.f.testdauer, 300);
    QCOMPARE(a.f.ablauf.typanzahl, 3);
    QCOMPARE(auswahlOeffnen(a.f), QStringLiteral("TOKBottomDlg"));
    weiter(a.f);
    weiter(a.f);   // the first counted as skipped, whatever its type
    const Testlauf* normal = a.f.aufzeichnung->aktueller();
    QVERIFY(normal && normal->code.empty() && !normal->uebungen.at(0).saat);
}

void TestAppTestcode::klasseGemerkt()
{
    Aufbau a;
    Eingabe e{codetext(einstellung({1}, 5, false)), QStringLiteral("Anna"), QStringLiteral("7c")};
    codeEingeben(a.f, e);
    QVERIFY(!e.offenGeblieben);
    QCOMPARE(a.f.codetest->klasse, std::string("7c"));
    // a new run reads it back
    QCOMPARE(QSettings(QSettings::UserScope, QStringLiteral("linearo"), QStringLiteral("linearo"))
                 .value(QStringLiteral("Testcode/klasse")).toString(),
             QStringLiteral("7c"));
    TCodeeingabe d;
    QCOMPARE(d.ed_klasse->text(), QStringLiteral("7c"));
    QVERIFY(d.ed_name->text().isEmpty());
}

void TestAppTestcode::gleicheBilder_data()
{
    QTest::addColumn<bool>("eigene");
    QTest::addColumn<quint64>("saatZwei");
    QTest::newRow("Gleiche Aufgaben") << false << quint64(99);
    QTest::newRow("Eigene Zahlen, gleiche Saat") << true << quint64(1);
}

// Two windows started with the same code (and with "Eigene Zahlen" the
// same student seed) show the same pictures, sheets and texts, exercise
// for exercise, whatever their own sources of chance.
void TestAppTestcode::gleicheBilder()
{
    QFETCH(bool, eigene);
    QFETCH(quint64, saatZwei);
    const Testcode c = einstellung({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, eigene, 123456789);
    Programm eins, zwei;
    Uhrzufall andersEins(1), andersZwei(2);
    eins.Form1->setzeZufall(andersEins);
    zwei.Form1->setzeZufall(andersZwei);
    eins.zeige();
    zwei.zeige();
    eins.Form1->codetestStarten(c, "A", "8a", 1);
    zwei.Form1->codetestStarten(c, "B", "8a", saatZwei);
    for (int n = 1; n <= 15; ++n) {
        weiter(*eins.Form1);
        weiter(*zwei.Form1);
        QCOMPARE(memo(*zwei.Form1), memo(*eins.Form1));
        QVERIFY2(zwei.Form1->Image1->Canvas.bild() == eins.Form1->Image1->Canvas.bild(), qPrintable(memo(*eins.Form1)));
        QVERIFY(zwei.Fm_loesung->Image1->Canvas.bild() == eins.Fm_loesung->Image1->Canvas.bild());
    }
}

// Two students with their own numbers differ on most exercises.
void TestAppTestcode::eigeneZahlen()
{
    const Testcode c = einstellung({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, true, 123456789);
    Programm eins, zwei;
    eins.zeige();
    zwei.zeige();
    eins.Form1->codetestStarten(c, "A", "8a", 1);
    zwei.Form1->codetestStarten(c, "B", "8a", 2);
    int gleich = 0;
    for (int n = 1; n <= 15; ++n) {
        weiter(*eins.Form1);
        weiter(*zwei.Form1);
        gleich += zwei.Form1->Image1->Canvas.bild() == eins.Form1->Image1->Canvas.bild()
            && memo(*zwei.Form1) == memo(*eins.Form1);
    }
    QVERIFY2(gleich <= 3, qPrintable(QString::number(gleich)));
}

// The teacher's dialog: the code follows the settings and reads back as
// them; without a type it says that one is needed; "Kopieren" copies.
void TestAppTestcode::erstellen()
{
    Aufbau a(false);
    a.nurTypen({3, 10});
    std::uint64_t gezogen = 0;
    TCodeerstellen d(a.programm.OKBottomDlg, [&gezogen] { return 0xABCDEF12345ull * ++gezogen + (std::uint64_t(1) << 40); });
    d.show();
    QVERIFY(d.typen[3]->isChecked() && d.typen[10]->isChecked() && !d.typen[1]->isChecked());
    QCOMPARE(d.typen[8]->text(), a.programm.OKBottomDlg->typBox(8)->text());
    QCOMPARE(d.typen[5]->text(), a.programm.OKBottomDlg->typBox(5)->text());

    // Each code shown has a seed of its own, the last one drawn.
    std::set<std::uint64_t> saaten{testcodeLesen(d.code().toStdString()).code.saat};
    klicke(d.typen[8]);
    saaten.insert(testcodeLesen(d.code().toStdString()).code.saat);
    QTest::mouseClick(d.rb_15, Qt::LeftButton);
    saaten.insert(testcodeLesen(d.code().toStdString()).code.saat);
    QTest::mouseClick(d.rb_eigene, Qt::LeftButton);
    QCOMPARE(d.lb_code->text(), d.code());
    const Codelesung l = testcodeLesen(d.lb_code->text().toStdString());
    QVERIFY2(l.ok(), l.meldung.c_str());
    saaten.insert(l.code.saat);
    QCOMPARE(saaten.size(), std::size_t(4));
    QCOMPARE(l.code, einstellung({3, 8, 10}, 15, true, (0xABCDEF12345ull * gezogen + (std::uint64_t(1) << 40)) % saatGrenze));
    QTest::mouseClick(d.bt_kopieren, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), d.code());

    for (int t : {3, 8, 10})
        klicke(d.typen[std::size_t(t)]);
    QVERIFY(d.code().isEmpty());
    QVERIFY(!d.bt_kopieren->isEnabled());
    QCOMPARE(d.lb_code->text(), QString::fromUtf8("Bitte mindestens einen Aufgabentyp ankreuzen."));
    klicke(d.typen[1]);
    QVERIFY(d.bt_kopieren->isEnabled());
    QVERIFY(testcodeLesen(d.lb_code->text().toStdString()).code.typen[1]);
}

// A screen reader hears every control of both dialogs by a German name, the
// fields by their labels, and the refusal of a code when it comes.
void TestAppTestcode::zugang()
{
    TCodeeingabe e;
    TCodeerstellen c(nullptr, [] { return std::uint64_t(1); });
    for (QDialog* d : {static_cast<QDialog*>(&e), static_cast<QDialog*>(&c)}) {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisible())
                continue;
            QVERIFY2(!name(w).remove(QLatin1Char('&')).trimmed().isEmpty(), w->metaObject()->className());
        }
    }
    QCOMPARE(name(e.ed_code), QStringLiteral("Testcode"));
    QCOMPARE(name(e.ed_name), QStringLiteral("Name"));
    QCOMPARE(name(e.ed_klasse), QStringLiteral("Klasse"));
    QCOMPARE(name(c.typen[1]), QString::fromStdString(typname(1)));

    e.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    e.ed_name->setFocus();
    e.ed_code->setText(QStringLiteral("7KQ4"));
    QTest::mouseClick(e.OKBtn, Qt::LeftButton);
    const QString grund = QString::fromStdString(testcodeLesen("7KQ4").meldung);
    QCOMPARE(gemeldet(e.findChild<TAnsage*>(), QAccessible::ObjectShow).last(), grund);
    QCOMPARE(QApplication::focusWidget(), e.ed_code);

    klicke(c.typen[8]);
    QVERIFY(gemeldet(c.findChild<TAnsage*>(), QAccessible::ObjectShow).last().startsWith(QStringLiteral("Neuer Testcode: ")));
}

QTEST_MAIN(TestAppTestcode)
// The end of a code test hands it in by itself: into the lab's folder
// without asking when the school fixed it, else into the folder the student
// picks in a dialog that holds nothing up. A usual test hands in nothing.
void TestAppTestcode::abgabeAmEnde()
{
    QTemporaryDir system, lab, gewaehlt;
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
    const auto labOrdner = [&](bool gesperrt) {
        QSettings s(QSettings::SystemScope, QStringLiteral("linearo"), QStringLiteral("linearo"));
        s.setValue(QStringLiteral("Abgabe/ordner"), lab.path());
        s.setValue(QStringLiteral("Abgabe/gesperrt"), gesperrt ? QStringLiteral("ja") : QStringLiteral("nein"));
    };
    const auto dateien = [](const QTemporaryDir& d) { return QDir(d.path()).entryList(QDir::Files); };
    const Testcode c = einstellung({2, 5}, 5, false);

    labOrdner(true);
    Echt a({1});
    Eingabe e{codetext(c), QStringLiteral("Anna"), QStringLiteral("8b")};
    codeEingeben(a.f, e);
    QVERIFY2(!e.offenGeblieben, qPrintable(e.fehler));
    weiter(a.f);
    antworte(a.f, QStringLiteral("y = 2x+1"));
    weiter(a.f);
    zeitAblaufen(a.f);
    QTRY_COMPARE(dateien(lab).size(), 1);
    const QString datei = dateien(lab).first();
    QVERIFY2(datei.startsWith(QStringLiteral("8b_Anna_")) && datei.endsWith(QStringLiteral(".linearo")),
             qPrintable(datei));
    const Abgabelesung l = abgabeLesenDatei(QDir(lab.path()).filePath(datei));
    QVERIFY2(l.abgabe, qPrintable(l.grund));
    QCOMPARE(l.abgabe->test.code, codetext(c).toStdString());
    QCOMPARE(l.abgabe->test.uebungen.size(), a.f.aufzeichnung->zuletzt()->uebungen.size());
    QVERIFY(!a.f.findChild<QFileDialog*>());

    // the same code again, the folder free to choose
    labOrdner(false);
    codeEingeben(a.f, e);
    weiter(a.f);
    weiter(a.f);   // one counted: a test without any has nothing to hand in
    zeitAblaufen(a.f);
    QFileDialog* wahl = nullptr;
    QTRY_VERIFY((wahl = a.f.findChild<QFileDialog*>(QStringLiteral("abgabeOrdner"))));
    QCOMPARE(QDir(wahl->directory()).absolutePath(), QDir(lab.path()).absolutePath());
    emit wahl->fileSelected(gewaehlt.path());
    QCOMPARE(dateien(gewaehlt).size(), 1);
    wahl->close();

    // a usual test
    a.f.Neu1Click(a.f.N5Minuten1);
    weiter(a.f);
    zeitAblaufen(a.f);
    QTest::qWait(20);
    QVERIFY(!a.f.findChild<QFileDialog*>(QStringLiteral("abgabeOrdner")));
    QCOMPARE(dateien(lab).size(), 1);
    QCOMPARE(dateien(gewaehlt).size(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, einstellungen.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, einstellungen.path());
}

namespace {

// The lab's settings of a row: types 1, 3, 8 or a length of 10 minutes
// locked, or a lock without a value (the program's own then: types 1, 3, 8
// and 5 minutes).
Vorgaben laborVorgaben(const QString& sperre)
{
    Vorgaben v;
    v.grund = QStringLiteral("Klassenarbeit 7b");
    if (sperre.contains(QStringLiteral("Typen"))) {
        v.typen = std::vector<int>{1, 3, 8};
        v.typenGesperrt = true;
    }
    if (sperre.contains(QStringLiteral("Dauer"))) {
        v.minuten = 10;
        v.minutenGesperrt = true;
    }
    if (sperre.contains(QStringLiteral("ohne Wert")))
        v.typenGesperrt = v.minutenGesperrt = true;
    return v;
}

} // namespace

void TestAppTestcode::sperren_data()
{
    QTest::addColumn<QString>("sperre");
    QTest::addColumn<Testcode>("code");
    QTest::addColumn<QString>("meldung");   // empty: the test starts
    const QString typNein = QString::fromUtf8("nicht freigegeben");
    QTest::newRow("Typen: darin") << "Typen" << einstellung({1, 8}, 15, true) << QString();
    QTest::newRow("Typen: einer mehr") << "Typen" << einstellung({1, 2}, 10, false) << typNein;
    QTest::newRow("Dauer: gleich") << "Dauer" << einstellung({2, 9}, 10, false) << QString();
    QTest::newRow("Dauer: 15") << "Dauer" << einstellung({2, 9}, 15, false)
                               << QStringLiteral("von 15 Minuten, an diesem Rechner dauert ein Test immer 10 Minuten");
    QTest::newRow("beides: darin") << "Typen Dauer" << einstellung({3}, 10, true) << QString();
    QTest::newRow("beides: Dauer daneben") << "Typen Dauer" << einstellung({3}, 5, true) << QStringLiteral("immer 10 Minuten");
    QTest::newRow("ohne Wert: die Typen des Programms") << "ohne Wert" << einstellung({1, 3, 8}, 5, false) << QString();
    QTest::newRow("ohne Wert: anderer Typ") << "ohne Wert" << einstellung({4}, 5, false) << typNein;
    QTest::newRow("ohne Wert: andere Dauer") << "ohne Wert" << einstellung({1}, 10, false) << QStringLiteral("immer 5 Minuten");
}

// A code outside the lab's locks is refused in the student's dialog with
// the reason and the lab's own; the running test goes on. One inside them
// starts.
void TestAppTestcode::sperren()
{
    QFETCH(QString, sperre);
    QFETCH(Testcode, code);
    QFETCH(QString, meldung);
    Aufbau a(false);
    vorgabenAnwenden(laborVorgaben(sperre), a.programm);
    a.programm.zeige();
    weiter(a.f);
    const QString frage = memo(a.f);

    Eingabe e{codetext(code), QStringLiteral("Anna"), QStringLiteral("7b")};
    codeEingeben(a.f, e);
    if (meldung.isEmpty()) {
        QVERIFY2(!e.offenGeblieben, qPrintable(e.fehler));
        QVERIFY(a.f.codetest && a.f.codetest->einstellung == code);
        QCOMPARE(a.f.testdauer, code.minuten * 60);
        return;
    }
    QVERIFY(e.offenGeblieben);
    QVERIFY2(e.fehler.contains(meldung), qPrintable(e.fehler));
    QVERIFY2(e.fehler.endsWith(QStringLiteral("Klassenarbeit 7b")), qPrintable(e.fehler));
    QCOMPARE(e.beschreibung, e.fehler);
    QVERIFY(e.fehlerGanz);
    QVERIFY(!a.f.codetest);
    QCOMPARE(memo(a.f), frage);
}

// "Testcode erstellen…" offers only what the lab allows: the other types and
// lengths are there, disabled, with the reason; every code it shows is one
// the student's dialog takes.
void TestAppTestcode::erstellenInDenSperren()
{
    Aufbau a(false);
    vorgabenAnwenden(laborVorgaben(QStringLiteral("Typen Dauer")), a.programm);
    a.programm.zeige();
    bool gesehen = false;
    imModalen([&gesehen](QWidget* w) {
        auto* d = qobject_cast<TCodeerstellen*>(w);
        QVERIFY(d);
        gesehen = true;
        for (int t = 1; t <= 10; ++t) {
            const bool frei = t == 1 || t == 3 || t == 8;
            QCOMPARE(d->typen[std::size_t(t)]->isEnabled(), frei);
            QCOMPARE(d->typen[std::size_t(t)]->isChecked(), frei);
            if (!frei)
                QVERIFY2(d->typen[std::size_t(t)]->toolTip().contains(QStringLiteral("Klassenarbeit 7b")),
                         qPrintable(d->typen[std::size_t(t)]->toolTip()));
        }
        QVERIFY(d->rb_10->isChecked() && d->rb_10->isEnabled());
        QVERIFY(!d->rb_5->isEnabled() && !d->rb_15->isEnabled());
        QVERIFY(d->rb_15->accessibleDescription().contains(QStringLiteral("Klassenarbeit 7b")));
        QVERIFY(d->lb_festgelegt && d->lb_festgelegt->isVisible());
        QVERIFY2(d->lb_festgelegt->text().contains(QStringLiteral("10 Minuten")), qPrintable(d->lb_festgelegt->text()));
        // a click on a locked box or length changes nothing
        klicke(d->typen[9]);
        QTest::mouseClick(d->rb_15, Qt::LeftButton);
        klicke(d->typen[1]);
        const Codelesung l = testcodeLesen(d->code().toStdString());
        QVERIFY2(l.ok(), l.meldung.c_str());
        QCOMPARE(l.code.minuten, 10);
        QVERIFY(!l.code.typen[1] && !l.code.typen[9] && l.code.typen[3] && l.code.typen[8]);
        d->reject();
    });
    a.f.TestcodeErstellen1->trigger();
    QVERIFY(gesehen);
}

void TestAppTestcode::abgeschaltet_data()
{
    QTest::addColumn<bool>("uebenAus");
    QTest::addColumn<bool>("codetestsAus");
    QTest::newRow("nichts") << false << false;
    QTest::newRow("Üben") << true << false;
    QTest::newRow("Codes") << false << true;
    QTest::newRow("beides") << true << true;
}

// Switched off by the lab, the entries stay in the menus, disabled, with
// the reason; choosing them does nothing.
void TestAppTestcode::abgeschaltet()
{
    QFETCH(bool, uebenAus);
    QFETCH(bool, codetestsAus);
    Vorgaben v;
    v.uebenAus = uebenAus;
    v.codetestsAus = codetestsAus;
    v.grund = QString::fromUtf8("Prüfungsraum");
    Aufbau a(false);
    vorgabenAnwenden(v, a.programm);
    a.programm.zeige();
    QVERIFY(a.f.Ueben1);
    const auto pruefe = [](QAction* e, bool aus, const char* was) {
        QCOMPARE(e->isEnabled(), !aus);
        QCOMPARE(e->toolTip().contains(QString::fromUtf8("Prüfungsraum")), aus);
        if (aus)
            QVERIFY2(e->toolTip().startsWith(QString::fromUtf8(was)), qPrintable(e->toolTip()));
    };
    pruefe(a.f.Ueben1, uebenAus, "Üben ist an diesem Rechner abgeschaltet.");
    pruefe(a.f.Testcode1, codetestsAus, "Tests mit Testcode sind an diesem Rechner abgeschaltet.");
    pruefe(a.f.TestcodeErstellen1, codetestsAus, "Tests mit Testcode sind an diesem Rechner abgeschaltet.");
    if (codetestsAus) {
        bool geoeffnet = false;
        QTimer::singleShot(0, [&geoeffnet] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                geoeffnet = true;
                d->reject();
            }
        });
        a.f.Testcode1->trigger();
        a.f.TestcodeErstellen1->trigger();
        QTest::qWait(20);
        QVERIFY(!geoeffnet);
    }
    // The menu bar names the reason when the pointer rests on "Üben".
    const QRect feld = a.f.menuBar()->actionGeometry(a.f.Ueben1);
    QHelpEvent frage(QEvent::ToolTip, feld.center(), a.f.menuBar()->mapToGlobal(feld.center()));
    QApplication::sendEvent(a.f.menuBar(), &frage);
    QCOMPARE(QToolTip::isVisible() && QToolTip::text() == a.f.Ueben1->toolTip(), uebenAus);
    QToolTip::hideText();
    // Practice switched off leaves the timed test as it was.
    if (uebenAus) {
        a.f.Ueben1->trigger();
        QVERIFY(!a.f.ablauf.ohneZeit());
    }
}

#include "test_app_testcode.moc"
