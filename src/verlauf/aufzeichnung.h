#pragma once

// The tests of this run as they happen: the main window reports each
// generated, graded and skipped exercise and the end of a test; this keeps
// them in memory for the review and hands each counted exercise at once to a
// thread of its own that writes the history in order, so a locked or slow
// file never holds up the window. What the history cannot take waits there
// and goes in at the next chance (at the latest 30 s later, and at the end);
// what is still waiting when the program closes goes to a spool file, which
// the next start takes into the history before anything else.

#include "historie.h"
#include "uebung.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QThread>

#include <functional>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Tksys;
struct Aufgabe;
class Schreiber;

class Aufzeichnung : public QObject {
    Q_OBJECT
public:
    explicit Aufzeichnung(QObject* parent = nullptr);
    ~Aufzeichnung() override;

    // Without a history the tests live in memory only. h is opened and
    // written on the writing thread; a second connection reads.
    void setzeHistorie(std::unique_ptr<Historie> h);
    // The reading side of the history (this thread's), null without one.
    Historie* historie() const { return leser.get(); }
    // Where the history is kept; empty without one.
    QString ort() const;

    // A new test of the given length begins (the running one ends); a
    // practice when ueben; a code test names its code and who typed it.
    void neuerTest(int testdauer, bool ueben = false, std::string code = {}, std::string schueler = {},
                   std::string klasse = {});
    // An exercise was generated from these draws (the type's draw first); a
    // code test's exercise also from its own seed.
    void erzeugt(int typ, std::vector<int> zuege, const Aufgabe& a, const Tksys& ks,
                 int blattbreite, int blatthoehe, std::optional<std::uint64_t> saat = std::nullopt);
    // The open exercise was counted as number `nummer`.
    void gewertet(int nummer, Wertung w, const std::string& antwort, const Tksys& ks);
    // The time is up: the open exercise is not counted.
    void testEnde();

    // The current test if it has counted exercises, else the last one that had.
    const Testlauf* zuletzt() const;
    // The current (or just finished) test if it has counted exercises.
    const Testlauf* aktueller() const;
    // The history's tests together with this run's, oldest first, as
    // summaries (no exercises: vollstaendig() reads them).
    std::vector<Testlauf> alleTests();
    // The test of a summary with its exercises.
    Testlauf vollstaendig(const Testlauf& t);

    // Writes whatever is still unwritten and waits for it; false if
    // something is left.
    bool nachholen();

    // Closing: how many counted exercises the history does not hold yet
    // (none when it can never take them: a newer file, no driver).
    int wartend() const;
    // Asks the writing thread to try now, without waiting for it.
    void anstossen();
    // Puts what waits into the spool file and lets the writing thread stop
    // trying; false with the system's reason when even that cannot be
    // written (the writing thread then goes on trying).
    bool ablegen(QString* fehler = nullptr);
    // The same in two steps, so the file can be written on another thread:
    // the writing of what waits now (null when nothing waits), which fills
    // the reason on failure and any note for the student; and, once it
    // succeeded, the end of trying.
    using Ablage = std::function<bool(QString* fehler, QStringList* notizen)>;
    Ablage ablage() const;
    void abgelegtSetzen();
    // Whether the reading side found the file locked at its last read (the
    // result was then empty or short; try again later).
    bool lesenGesperrt() const;

signals:
    // Something the student should know about the history, in German; each text once.
    void meldung(const QString& text);

private:
    friend class Schreiber;
    void sage(const QString& text);
    void nichtGespeichert();
    void gespeichert(int lauf, int nummer, qint64 id);
    std::vector<Testlauf> ungespeichert() const;
    void schicke(int lauf, const Testlauf& t, const Uebung* u);

    std::unique_ptr<Historie> leser;
    QThread faden;
    Schreiber* schreiber = nullptr;   // lives on faden
    void aufraeumen();

    // This run's tests by number, oldest first: those the history does not
    // hold completely yet, and the last one (for the review).
    std::map<int, std::shared_ptr<Testlauf>> tests;
    std::shared_ptr<Testlauf> laufend;
    bool offen = false;          // an exercise is shown and not counted
    Uebung offene;
    QElapsedTimer seitErzeugung;
    QElapsedTimer seitBeginn;
    int laenge = 0;
    Testlauf kopf;               // practice flag, code, name and class of the next test
    bool beendet = true;
    int laeufe = 0;              // numbers this run's tests
    int lauf = 0;                // the running test's number
    QSet<QString> gesagt;
    bool nichtGespeichertGesagt = false;
    bool verworfen = false;      // the history takes nothing this session
    bool abgelegt = false;       // what waited is in the spool file
    bool gesperrtGelesen = false;
};
