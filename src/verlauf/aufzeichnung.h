#pragma once

// The tests of this run as they happen: the main window reports each
// generated, graded and skipped exercise and the end of a test; this keeps
// them in memory for the review and writes each counted exercise to the
// history at once. What the history cannot take stays here and goes in at
// the next chance.

#include "historie.h"
#include "uebung.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>
#include <vector>

class Tksys;
struct Aufgabe;

class Aufzeichnung : public QObject {
    Q_OBJECT
public:
    explicit Aufzeichnung(QObject* parent = nullptr);
    ~Aufzeichnung() override;

    // Without a history the tests live in memory only.
    void setzeHistorie(std::unique_ptr<Historie> h);
    Historie* historie() const { return hist.get(); }

    // A new test of the given length begins (the running one ends).
    void neuerTest(int testdauer);
    // An exercise was generated from these draws (the type's draw first).
    void erzeugt(int typ, std::vector<int> zuege, const Aufgabe& a, const Tksys& ks,
                 int blattbreite, int blatthoehe);
    // The open exercise was counted as number `nummer`.
    void gewertet(int nummer, Wertung w, const std::string& antwort, const Tksys& ks);
    // The time is up: the open exercise is not counted.
    void testEnde();

    // The current test if it has counted exercises, else the last one that had.
    const Testlauf* zuletzt() const;
    // The current (or just finished) test if it has counted exercises.
    const Testlauf* aktueller() const;
    // The history's tests together with this run's, oldest first.
    std::vector<Testlauf> alleTests();

    // Writes whatever is still unwritten; false if something is left.
    bool nachholen();

signals:
    // Something the student should know about the history, in German; each text once.
    void meldung(const QString& text);

private:
    void sage(const QString& text);
    void dauerNachfuehren();

    std::unique_ptr<Historie> hist;
    std::vector<std::shared_ptr<Testlauf>> tests;   // this run's, oldest first
    std::shared_ptr<Testlauf> laufend;
    bool offen = false;          // an exercise is shown and not counted
    Uebung offene;
    QElapsedTimer seitErzeugung;
    QElapsedTimer seitBeginn;
    int laenge = 0;
    bool beendet = true;
    QTimer nochmal;              // retries what the history could not take
    QSet<QString> gesagt;
    bool nichtGespeichertGesagt = false;
};
