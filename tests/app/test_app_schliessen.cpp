// Closing the window while the history cannot take what was counted: with
// the file locked by another program the exercises go to the spool and are
// in the history after the next start; when not even the spool can be
// written the student is told how many are not saved and may wait. While the
// file is locked "Verlauf", a review from it and "Üben" say that the history
// is being read and fill once the lock is gone.

#include "aufzeichnung.h"
#include "bedienung.h"
#include "historie.h"
#include "tauswertung.h"
#include "testfenster.h"
#include "tverlauf.h"
#include "warteschlange.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Another program's connection holding the file's lock.
class Sperre {
public:
    explicit Sperre(const QString& pfad) : name(QStringLiteral("sperre-%1").arg(++zaehler))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(pfad);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~Sperre() { freigeben(); }
    void freigeben()
    {
        if (!QSqlDatabase::contains(name))
            return;
        QSqlDatabase::database(name).close();
        QSqlDatabase::removeDatabase(name);
    }

private:
    static inline int zaehler = 0;
    QString name;
};

int gespeichert(const QString& pfad)
{
    int n = 0;
    for (const Testlauf& t : Historie(pfad).uebersicht())
        n += t.gezaehlt;
    return n;
}

void uebungen(TForm1& f, int n)
{
    for (int k = 0; k < n; ++k) {
        weiter(f);
        antworte(f, k % 2 ? QStringLiteral("y=x") : QStringLiteral("y=2x+1"));
        QVERIFY(f.beantwortet);
    }
}

QMessageBox* nichtGespeichert(QWidget& f)
{
    for (QMessageBox* b : f.findChildren<QMessageBox*>(QStringLiteral("verlaufNichtGespeichert")))
        if (b->isVisible())
            return b;
    return nullptr;
}

QAction* uebenEintrag(TForm1& f)
{
    for (QAction* a : f.menuBar()->actions())
        if (a->text() == QString::fromUtf8("Ü&ben"))
            return a;
    return nullptr;
}

// A history on a network folder: the rollback journal, whose lock keeps
// readers out too.
std::unique_ptr<Historie> imNetz(const QString& pfad)
{
    auto h = std::make_unique<Historie>(pfad);
    h->dateisystem = [](const QString&) { return std::optional<unsigned long>(0x6969); };
    return h;
}

} // namespace

class TestAppSchliessen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { schriftenEinrichten(); }
    void init();
    void cleanup();
    void gesperrtGeschlossen();
    void ersatzdateiScheitert();
    void verlaufWirdGeladen();

private:
    std::unique_ptr<QTemporaryDir> ordner;
    QString pfad;
    QString ersatzordner;
    QByteArray altesTmp;
};

void TestAppSchliessen::init()
{
    ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner->isValid());
    pfad = ordner->filePath(QStringLiteral("daten/verlauf.sqlite"));
    ersatzordner = ordner->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(ersatzordner));
    altesTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(ersatzordner));
}

void TestAppSchliessen::cleanup()
{
    if (altesTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", altesTmp);
}

// Five counted while another program holds the lock: the window closes
// (without asking) and the next start has all five.
void TestAppSchliessen::gesperrtGeschlossen()
{
    QVERIFY(Historie(pfad).oeffne());
    Sperre sperre(pfad);
    {
        Aufbau a;
        a.f.verlaufOeffnen(pfad);
        a.nurTypen({1, 5});
        uebungen(a.f, 5);
        QCOMPARE(a.f.aufzeichnung->wartend(), 5);
        QVERIFY(!a.f.close());
        QVERIFY(a.f.isVisible());   // waits for the history first
        QTRY_VERIFY_WITH_TIMEOUT(!a.f.isVisible(), 10000);
        QVERIFY(!nichtGespeichert(a.f));
        QVERIFY(QFileInfo::exists(Warteschlange(pfad).nebenpfad()));
    }
    sperre.freigeben();
    QCOMPARE(gespeichert(pfad), 0);

    Aufbau b;
    b.f.verlaufOeffnen(pfad);
    QVERIFY(b.f.aufzeichnung->nachholen());
    QCOMPARE(gespeichert(pfad), 5);
    QVERIFY(!QFileInfo::exists(Warteschlange(pfad).nebenpfad()));
    // and closing with nothing waiting is at once
    QVERIFY(b.f.close());
}

// Neither the history's folder nor the temporary folder can be written (a
// file stands where each folder should be): the student is told how many
// exercises are not saved, and waiting, once a folder can be written, saves them.
void TestAppSchliessen::ersatzdateiScheitert()
{
    const QString blockiert = ordner->filePath(QStringLiteral("daten"));
    const QString blockiertTmp = ordner->filePath(QStringLiteral("tmp/weg"));
    for (const QString& d : {blockiert, blockiertTmp}) {
        QFile f(d);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    qputenv("TMPDIR", QFile::encodeName(blockiertTmp));
    {
        Aufbau a;
        a.f.verlaufOeffnen(pfad);
        a.nurTypen({1, 5});
        uebungen(a.f, 3);
        a.f.close();
        QTRY_VERIFY_WITH_TIMEOUT(nichtGespeichert(a.f), 10000);
        QMessageBox* box = nichtGespeichert(a.f);
        QVERIFY2(box->text().startsWith(QString::fromUtf8("3 Übungen sind nicht gespeichert.")),
                 qPrintable(box->text()));
        QVERIFY(box->text().contains(QDir::toNativeSeparators(Warteschlange(pfad).nebenpfad())));
        QVERIFY(a.f.isVisible());
        QCOMPARE(box->buttons().size(), 2);

        // the temporary folder can be written again; the student waits
        QVERIFY(QFile::remove(blockiertTmp));
        QVERIFY(QDir().mkpath(blockiertTmp));
        QAbstractButton* warten = nullptr;
        for (QAbstractButton* k : box->buttons())
            if (k->text() == QStringLiteral("Warten"))
                warten = k;
        QVERIFY(warten);
        warten->click();
        QTRY_VERIFY_WITH_TIMEOUT(!a.f.isVisible(), 10000);
        QVERIFY(QFileInfo::exists(Warteschlange::ersatzpfad()));
    }
    QVERIFY(QFile::remove(blockiert));

    Aufbau b;
    b.f.verlaufOeffnen(pfad);
    QVERIFY(b.f.aufzeichnung->nachholen());
    QCOMPARE(gespeichert(pfad), 3);
    QVERIFY(!QFileInfo::exists(Warteschlange::ersatzpfad()));
}

// Another program holds the lock of a history on a network folder: the
// window stays answering and says "Verlauf wird geladen…", and fills once
// the lock is gone; the same for a test opened from it and for "Üben".
void TestAppSchliessen::verlaufWirdGeladen()
{
    {
        Aufbau vorher;
        vorher.f.aufzeichnung->setzeHistorie(imNetz(pfad));
        vorher.nurTypen({1, 5});
        uebungen(vorher.f, 3);
        vorher.f.N5Minuten1->trigger();
        uebungen(vorher.f, 2);
        QVERIFY(vorher.f.aufzeichnung->nachholen());
    }
    QCOMPARE(gespeichert(pfad), 5);

    Aufbau a;
    a.f.aufzeichnung->setzeHistorie(imNetz(pfad));
    QVERIFY(a.f.aufzeichnung->nachholen());
    a.nurTypen({1, 5});
    auto sperre = std::make_unique<Sperre>(pfad);
    a.f.VerlaufClick();
    TVerlauf* v = a.f.VerlaufFenster;
    QVERIFY(v && v->isVisible());
    QVERIFY(v->lb_laden->isVisible());
    QCOMPARE(v->lb_laden->text(), QString::fromUtf8("Verlauf wird geladen…"));
    QCOMPARE(v->liste->model()->rowCount(), 0);
    // it keeps trying while the window answers; nothing comes while locked
    int runden = 0;
    QTimer ping;
    QObject::connect(&ping, &QTimer::timeout, [&runden] { ++runden; });
    ping.start(10);
    QTRY_VERIFY(runden >= 20);
    QVERIFY(v->laedt());
    QCOMPARE(v->liste->model()->rowCount(), 0);

    sperre.reset();
    QTRY_COMPARE(v->liste->model()->rowCount(), 2);
    QVERIFY(!v->lb_laden->isVisible());
    QVERIFY(!v->laedt());

    // a test opened from the list while locked
    sperre = std::make_unique<Sperre>(pfad);
    v->liste->setCurrentIndex(v->liste->model()->index(1, 0));
    v->bt_oeffnen->click();
    QVERIFY(v->lb_laden->isVisible());
    QVERIFY(!a.f.Auswertung || !a.f.Auswertung->isVisible());
    sperre.reset();
    QTRY_VERIFY(a.f.Auswertung && a.f.Auswertung->isVisible());
    QVERIFY(!v->lb_laden->isVisible());

    // "Üben" while locked: it says so and starts once it can read
    sperre = std::make_unique<Sperre>(pfad);
    uebenEintrag(a.f)->trigger();
    QLabel* spalte = nullptr;
    for (QLabel* l : a.f.flaeche->findChildren<QLabel*>())
        if (l->accessibleName() == QString::fromUtf8("Übung"))
            spalte = l;
    QVERIFY(spalte);
    QCOMPARE(spalte->text(), QString::fromUtf8("Verlauf wird geladen…"));
    QVERIFY(!a.f.ablauf.ohneZeit());
    sperre.reset();
    QTRY_VERIFY(a.f.ablauf.ohneZeit());
    QVERIFY2(spalte->text().contains(QStringLiteral(": ")), qPrintable(spalte->text()));
    QVERIFY(!spalte->text().contains(QString::fromUtf8("geladen")));
}

QTEST_MAIN(TestAppSchliessen)
#include "test_app_schliessen.moc"
