// Handing in from the window: a code test that counted nothing says so and
// offers nothing (not even an earlier test); the same test handed in again
// replaces its own file only when the student says so; a failed hand-in
// says that the test is not handed in and stays in the history.

#include "abgabe.h"
#include "aufzeichnung.h"
#include "bedienung.h"
#include "dateisystem.h"
#include "tcodeeingabe.h"
#include "testcode.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QString codetext()
{
    Testcode c;
    c.typen[1] = true;
    c.minuten = 5;
    c.saat = 4711;
    return QString::fromStdString(testcodeSchreiben(c));
}

void codetestStarten(TForm1& f, const QString& name)
{
    bool offen = true;
    imModalen([&](QWidget* w) {
        auto* d = qobject_cast<TCodeeingabe*>(w);
        QVERIFY(d);
        d->ed_code->setText(codetext());
        d->ed_name->setText(name);
        d->ed_klasse->setText(QStringLiteral("8b"));
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
        offen = d->isVisible();
        if (offen)
            QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    f.Testcode1->trigger();
    QVERIFY(!offen);
}

// The program's own windows and generators, shown.
struct Echt {
    Programm programm;
    TForm1& f = *programm.Form1;
    Echt() { programm.zeige(); }
};

void zeitAblaufen(TForm1& f)
{
    while (f.ablauf.zustand != Zustand::ZeitUm)
        f.Timer1Timer();
}

// The texts of the hand-in's messages up now.
QStringList meldungen(TForm1& f)
{
    QStringList texte;
    for (QMessageBox* m : f.findChildren<QMessageBox*>(QStringLiteral("abgabeMeldung")))
        if (m->isVisible())
            texte << m->text();
    return texte;
}

void schliessen(TForm1& f)
{
    for (QMessageBox* m : f.findChildren<QMessageBox*>(QStringLiteral("abgabeMeldung")))
        m->close();
    QCoreApplication::processEvents();
}

} // namespace

class TestAppAbgabe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void nichtsGezaehlt();
    void nochmalAbgeben();
    void fehlgeschlagen();

private:
    QTemporaryDir einstellungen, system, lab;
    // The school's folder, fixed: a hand-in goes there without a dialog.
    void labOrdner(const QString& ordner)
    {
        QSettings s(QSettings::SystemScope, QStringLiteral("linearo"), QStringLiteral("linearo"));
        s.setValue(QStringLiteral("Abgabe/ordner"), ordner);
        s.setValue(QStringLiteral("Abgabe/gesperrt"), QStringLiteral("ja"));
    }
    QStringList dateien() const { return QDir(lab.path()).entryList(QDir::Files); }
};

void TestAppAbgabe::initTestCase()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, system.path());
}

void TestAppAbgabe::init()
{
    labOrdner(lab.path());
    for (const QString& n : dateien())
        QFile::remove(QDir(lab.path()).filePath(n));
}

void TestAppAbgabe::nichtsGezaehlt()
{
    Echt a;
    codetestStarten(a.f, QStringLiteral("Anna"));
    weiter(a.f);
    weiter(a.f);
    zeitAblaufen(a.f);
    QTRY_COMPARE(dateien().size(), 1);
    QTRY_COMPARE(meldungen(a.f).size(), 1);
    QVERIFY(meldungen(a.f).first().startsWith(QStringLiteral("Abgegeben: ")));
    schliessen(a.f);

    // a second code test, started and ended before anything counted
    codetestStarten(a.f, QStringLiteral("Anna"));
    weiter(a.f);
    zeitAblaufen(a.f);
    const QString nichts = QString::fromUtf8("In diesem Test wurde keine Aufgabe gezählt. Es gibt nichts abzugeben.");
    QTRY_COMPARE(meldungen(a.f), QStringList{nichts});
    schliessen(a.f);
    a.f.findChild<QAction*>(QStringLiteral("Abgeben1"))->trigger();
    QCOMPARE(meldungen(a.f), QStringList{nichts});
    schliessen(a.f);
    // the earlier test is neither written again nor asked about
    QVERIFY(!a.f.findChild<QMessageBox*>(QStringLiteral("abgabeErsetzen")));
    QCOMPARE(dateien().size(), 1);
}

void TestAppAbgabe::nochmalAbgeben()
{
    Echt a;
    codetestStarten(a.f, QString::fromUtf8("Jonas Müller"));
    weiter(a.f);
    weiter(a.f);
    zeitAblaufen(a.f);
    QTRY_COMPARE(dateien().size(), 1);
    QTRY_COMPARE(meldungen(a.f).size(), 1);
    schliessen(a.f);
    const QString pfad = QDir(lab.path()).filePath(dateien().first());
    const QByteArray inhalt = dateiinhalt(pfad);
    QAction* abgeben = a.f.findChild<QAction*>(QStringLiteral("Abgeben1"));

    for (const bool ersetzen : {false, true}) {
        abgeben->trigger();
        QMessageBox* frage = nullptr;
        QTRY_VERIFY((frage = a.f.findChild<QMessageBox*>(QStringLiteral("abgabeErsetzen"))));
        QVERIFY2(frage->text().contains(QDir::toNativeSeparators(pfad)), qPrintable(frage->text()));
        QCOMPARE(frage->defaultButton(), frage->button(QMessageBox::No));
        QTest::mouseClick(frage->button(ersetzen ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
        const QStringList texte = meldungen(a.f);
        schliessen(a.f);
        QCOMPARE(texte.size(), 1);
        QVERIFY2(texte[0].startsWith(QString::fromUtf8(ersetzen ? "Abgegeben (die frühere Abgabe dieses Tests ist ersetzt)"
                                                                : "Nicht noch einmal abgegeben")),
                 qPrintable(texte[0]));
        QCOMPARE(dateien().size(), 1);
        QCOMPARE(dateiinhalt(pfad), inhalt);
        QTRY_VERIFY(!a.f.findChild<QMessageBox*>(QStringLiteral("abgabeErsetzen")));
    }
}

// A folder that cannot be made (a file has its name): the student is told,
// and the test stays in the record to be handed in later.
void TestAppAbgabe::fehlgeschlagen()
{
    const QString datei = QDir(lab.path()).filePath(QStringLiteral("belegt"));
    QVERIFY(dateiAnlegen(datei, "x"));
    labOrdner(datei + QStringLiteral("/abgaben"));
    Echt a;
    codetestStarten(a.f, QStringLiteral("Anna"));
    weiter(a.f);
    weiter(a.f);
    zeitAblaufen(a.f);
    QTRY_COMPARE(meldungen(a.f).size(), 1);
    const QStringList texte = meldungen(a.f);
    schliessen(a.f);
    QVERIFY2(texte[0].endsWith(QString::fromUtf8(" Der Test ist nicht abgegeben. Er bleibt im Verlauf gespeichert.")),
             qPrintable(texte[0]));
    QVERIFY2(texte[0].contains(QString::fromUtf8("kann nicht angelegt werden")), qPrintable(texte[0]));
    QCOMPARE(dateien(), QStringList{QStringLiteral("belegt")});
    const Testlauf* t = a.f.aufzeichnung->zuletzt();
    QVERIFY(t && t->schueler == "Anna" && !t->uebungen.empty());

    // once the folder can be written, the same test is handed in
    labOrdner(lab.path());
    a.f.findChild<QAction*>(QStringLiteral("Abgeben1"))->trigger();
    QCOMPARE(meldungen(a.f).size(), 1);
    QVERIFY(meldungen(a.f).first().startsWith(QStringLiteral("Abgegeben: ")));
    QCOMPARE(dateien().size(), 2);
}

QTEST_MAIN(TestAppAbgabe)
#include "test_app_abgabe.moc"
