// The course of a test without a window: every transition between Ready,
// Exercise open, Answered and Time up with its score, buttons and record,
// the choice of each exercise, the time rules, and one whole timed test.

#include "ablauf.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Formats draws for the record as a bracketed comma list, e.g. {0, 2} gives "[0,2]" and an empty
// vector gives "[]".
std::string liste(const std::vector<int>& v)
{
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}

// Generators that leave a known exercise: types 3 and 4 ask for a drawing,
// 8 to 10 for a number, the rest for an equation. Each draws once, so the
// record shows which source it drew from.
struct Probeaufgaben : Aufgabenerzeuger {
    explicit Probeaufgaben(Aufgabe& a) : a(a) {}
    // Every requested type is kept, even one outside 1 to 10. Such a type returns before drawing
    // and leaves the exercise untouched, yet still counts towards the number in the next question.
    void erzeuge(int typ, Zufallsquelle& z) override
    {
        typen.push_back(typ);
        if (typ < 1 || typ > 10)
            return;
        // The one draw below 10 becomes the answer: with draw 2, types 1 to 7 expect "y = 2x+1"
        // and types 8 to 10 expect "2".
        const int zug = z.Random(10);
        // The question names how many exercises were requested so far. The first call gives
        // "Aufgabe 1", so a test can see which exercise is on screen.
        a.frage = "Aufgabe " + std::to_string(typen.size());
        a.zeichenfrage = typ == 3 || typ == 4;
        a.zahlfrage = typ >= 8;
        a.ergebnis = a.zahlfrage ? std::to_string(zug) : "y = " + std::to_string(zug) + "x+1";
        // A drawing exercise starts without a drawing, so only what the test writes into zeichnung
        // is graded.
        if (a.zeichenfrage)
            a.zeichnung.clear();
    }
    Aufgabe& a;
    std::vector<int> typen;
};

// The clock as a list of what it was told.
struct Probeuhr : Uhr {
    // Each call is kept as text, so a test compares the clock's orders as one "; "-joined string
    // such as "stelle 1666; halte; starte".
    void stelle(int intervall) override { log.push_back("stelle " + std::to_string(intervall)); }
    void starte() override { log.push_back("starte"); }
    void halte() override { log.push_back("halte"); }
    std::vector<std::string> log;
};

// Keeps each record event as a line. wertungstext turns the grade into the words the tables
// expect: "stimmt!", "falsch!" or "übersprungen".
struct Probeschrift : Mitschrift {
    void neuerTest(int testdauer) override { log.push_back("neu " + std::to_string(testdauer)); }
    void erzeugt(int typ, std::vector<int> zuege) override
    {
        log.push_back("erzeugt " + std::to_string(typ) + " " + liste(zuege));
    }
    void gewertet(int nummer, Wertung w) override
    {
        log.push_back("gewertet " + std::to_string(nummer) + " " + wertungstext(w));
    }
    void testEnde() override { log.push_back("ende"); }
    std::vector<std::string> log;
};

// A time rule with no interval and no ticks. ohneZeit shows that the clock is then told "stelle 0"
// and is never started, and no tick ends the test.
struct OhneZeit : Zeitregel {
    int intervall(int) const override { return 0; }
    int takte() const override { return 0; }
};

// A model with scripted generators, clock and record; the source draws 0
// for the type (one enabled type) and then the generator's value.
struct Probe {
    Aufgabe aufgabe;
    Skriptzufall zufall;
    // The choice draws from the same scripted source as the generator, so each new exercise
    // consumes two queued values: first the type slot, then the generator's value.
    Gleichwahl wahl{&zufall};
    Zeitbalken zeit;
    Probeaufgaben aufgaben{aufgabe};
    Probeuhr uhr;
    Probeschrift schrift;
    // Members are built in declaration order, so the model must stay last: it is handed references
    // to every member above it.
    Ablauf ablauf{aufgabe, wahl, zeit, aufgaben, uhr, schrift};

    // By default only index 1 is set, so type 1 is the single slot. The types are set before
    // neuerTest, which records "neu 300" and tells the clock "stelle 1666; halte".
    explicit Probe(std::array<bool, 11> an = {false, true})
    {
        ablauf.fragentypen(an);
        ablauf.neuerTest();
        QObject::connect(&ablauf, &Ablauf::zeitUm, [this] { schrift.log.push_back("zeitUm"); });
    }

    // w "weiter", r/f/h "OK" with a right, a wrong and an empty answer,
    // t one tick, z ticks up to the end of the time, n "Neuer Test".
    void spiele(const QString& skript)
    {
        for (QChar c : skript) {
            switch (c.toLatin1()) {
            case 'w':
                // Each press queues slot 0 and value 2 before the call, so a new exercise is type
                // 1 with answer "y = 2x+1".
                zufall.dazu({0, 2});
                ablauf.weiter();
                break;
            case 'r': ablauf.ok(aufgabe.ergebnis, true); break;
            // This never matches: every generated answer ends in "x+1".
            case 'f': ablauf.ok("y = 9x+9", true); break;
            case 'h': ablauf.ok("", true); break;
            case 't': ablauf.takt(); break;
            case 'z':
                // Ticks stop at Zeitbalken::breite (180, see startUndTakte) or once the model is
                // not started. The second condition keeps the loop from running forever in Ready,
                // where ticks are not counted.
                while (ablauf.takte < Zeitbalken::breite && ablauf.gestartet)
                    ablauf.takt();
                break;
            case 'n': ablauf.neuerTest(); break;
            // QFAIL returns from spiele, so an unknown letter ends the row as a failure at once.
            default: QFAIL("unbekannte Aktion");
            }
        }
    }
};

// Joins lines with "; ". An empty log gives an empty string, which the tables use for "nothing
// recorded".
QString verbunden(const std::vector<std::string>& v)
{
    QStringList l;
    for (const auto& s : v)
        l << QString::fromStdString(s);
    return l.join(QStringLiteral("; "));
}

} // namespace

// Registers Zustand with Qt's meta-type system, which QTest::addColumn and QFETCH need for a
// non-Qt type.
Q_DECLARE_METATYPE(Zustand)

class TestAblauf : public QObject {
    Q_OBJECT

private slots:
    // (state, action) -> (state, score, buttons, record, clock). The state
    // before is reached by a script from Ready; the record and the clock
    // columns show only what the action itself caused.
    void uebergaenge_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<Zustand>("zustand");
        QTest::addColumn<int>("fragenzahl");
        QTest::addColumn<int>("richtig");
        QTest::addColumn<QString>("stand");
        QTest::addColumn<bool>("beantwortet");
        QTest::addColumn<QString>("knoepfe");   // weiter / OK enabled, the one Enter clicks
        QTest::addColumn<QString>("mitschrift");
        QTest::addColumn<QString>("uhr");

        using Z = Zustand;
        // A 300-second test spread over 180 ticks: 300000 ms / 180 = 1666.67, kept as 1666 ms per
        // tick. The clock is set and held but not started.
        const QString neu = "neu 300", stelle = "stelle 1666; halte";
        // Ready
        QTest::newRow("bereit, start") << "" << "w" << Z::Offen << 1 << 0 << "0 von 0" << false
                                       << "weiter an, OK an, Enter OK" << "erzeugt 1 [0,2]" << "starte";
        // "OK" in Ready changes nothing and records nothing.
        QTest::newRow("bereit, ok") << "" << "r" << Z::Bereit << 1 << 0 << "0 von 0" << true
                                    << "Start an, OK aus, Enter weiter" << "" << "";
        QTest::newRow("bereit, takt") << "" << "t" << Z::Bereit << 1 << 0 << "0 von 0" << true
                                      << "Start an, OK aus, Enter weiter" << "" << "";
        // "Neuer Test" in Ready still records a new test and sets the clock again.
        QTest::newRow("bereit, neuer test") << "" << "n" << Z::Bereit << 1 << 0 << "0 von 0" << true
                                            << "Start an, OK aus, Enter weiter" << neu << stelle;
        // Exercise open
        QTest::newRow("offen, weiter") << "w" << "w" << Z::Offen << 2 << 0 << "0 von 1" << false
                                       << "weiter an, OK an, Enter OK"
                                       << "gewertet 1 übersprungen; erzeugt 1 [0,2]" << "";
        QTest::newRow("offen, richtig") << "w" << "r" << Z::Beantwortet << 2 << 1 << "1 von 1" << true
                                        << "weiter an, OK aus, Enter weiter" << "gewertet 1 stimmt!" << "";
        QTest::newRow("offen, falsch") << "w" << "f" << Z::Beantwortet << 2 << 0 << "0 von 1" << true
                                       << "weiter an, OK aus, Enter weiter" << "gewertet 1 falsch!" << "";
        // An empty answer is only a hint: the exercise stays open, nothing is graded, and no count
        // changes.
        QTest::newRow("offen, hinweis") << "w" << "h" << Z::Offen << 1 << 0 << "0 von 0" << false
                                        << "weiter an, OK an, Enter OK" << "" << "";
        QTest::newRow("offen, hinweis, weiter") << "wh" << "w" << Z::Offen << 2 << 0 << "0 von 1" << false
                                                << "weiter an, OK an, Enter OK"
                                                << "gewertet 1 übersprungen; erzeugt 1 [0,2]" << "";
        QTest::newRow("offen, takt") << "w" << "t" << Z::Offen << 1 << 0 << "0 von 0" << false
                                     << "weiter an, OK an, Enter OK" << "" << "";
        // Time runs out with exercise 2 open. The open exercise is not counted, and the signal
        // appears in the log before the record's end.
        QTest::newRow("offen, zeit um") << "wrw" << "z" << Z::ZeitUm << 2 << 1 << "1 von 1" << false
                                        << "weiter aus, OK aus, Enter OK" << "zeitUm; ende" << "";
        QTest::newRow("offen, neuer test") << "wrw" << "n" << Z::Bereit << 1 << 0 << "0 von 0" << true
                                           << "Start an, OK aus, Enter weiter" << neu << stelle;
        // Answered
        QTest::newRow("beantwortet, weiter") << "wr" << "w" << Z::Offen << 2 << 1 << "1 von 1" << false
                                             << "weiter an, OK an, Enter OK" << "erzeugt 1 [0,2]" << "";
        // A second "OK" on an answered exercise neither regrades it nor records anything.
        QTest::newRow("beantwortet, ok") << "wf" << "r" << Z::Beantwortet << 2 << 0 << "0 von 1" << true
                                         << "weiter an, OK aus, Enter weiter" << "" << "";
        QTest::newRow("beantwortet, takt") << "wr" << "t" << Z::Beantwortet << 2 << 1 << "1 von 1" << true
                                           << "weiter an, OK aus, Enter weiter" << "" << "";
        QTest::newRow("beantwortet, zeit um") << "wr" << "z" << Z::ZeitUm << 2 << 1 << "1 von 1" << true
                                              << "weiter aus, OK aus, Enter weiter" << "zeitUm; ende" << "";
        QTest::newRow("beantwortet, neuer test") << "wr" << "n" << Z::Bereit << 1 << 0 << "0 von 0" << true
                                                 << "Start an, OK aus, Enter weiter" << neu << stelle;
        // Time up: the end runs once; only "Neuer Test" leads on
        QTest::newRow("zeit um, weiter") << "wrz" << "w" << Z::ZeitUm << 2 << 1 << "1 von 1" << true
                                         << "weiter aus, OK aus, Enter weiter" << "" << "";
        QTest::newRow("zeit um, ok") << "wz" << "r" << Z::ZeitUm << 1 << 0 << "0 von 0" << false
                                     << "weiter aus, OK aus, Enter OK" << "" << "";
        QTest::newRow("zeit um, takt") << "wrz" << "t" << Z::ZeitUm << 2 << 1 << "1 von 1" << true
                                       << "weiter aus, OK aus, Enter weiter" << "" << "";
        QTest::newRow("zeit um, neuer test") << "wz" << "n" << Z::Bereit << 1 << 0 << "0 von 0" << true
                                             << "Start an, OK aus, Enter weiter" << neu << stelle;
        // After a finished test and "Neuer Test", the first press starts the clock again, as in a
        // fresh model.
        QTest::newRow("neuer test, start") << "wrwzn" << "w" << Z::Offen << 1 << 0 << "0 von 0" << false
                                           << "weiter an, OK an, Enter OK" << "erzeugt 1 [0,2]" << "starte";
    }
    void uebergaenge()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, aktion);
        QFETCH(Zustand, zustand);
        QFETCH(int, fragenzahl);
        QFETCH(int, richtig);
        QFETCH(QString, stand);
        QFETCH(bool, beantwortet);
        QFETCH(QString, knoepfe);
        QFETCH(QString, mitschrift);
        QFETCH(QString, uhr);

        Probe p;
        p.spiele(vorher);
        // Only the logs are cleared; the scripted source keeps whatever the earlier script left
        // queued.
        p.schrift.log.clear();
        p.uhr.log.clear();
        p.spiele(aktion);
        const Ablauf& a = p.ablauf;

        QCOMPARE(a.zustand, zustand);
        QCOMPARE(a.fragenzahl, fragenzahl);
        QCOMPARE(a.richtig, richtig);
        QCOMPARE(QString::fromStdString(a.stand), stand);
        QCOMPARE(a.beantwortet, beantwortet);
        // Builds the same "<caption> an/aus, OK an/aus, Enter OK/weiter" text as the knoepfe
        // column, so one string compares all four button facts.
        QCOMPARE(QStringLiteral("%1 %2, OK %3, Enter %4")
                     .arg(QString::fromLatin1(a.weiterText()), a.weiterAn() ? "an" : "aus", a.okAn() ? "an" : "aus", a.okStandard() ? "OK" : "weiter"),
                 knoepfe);
        QCOMPARE(verbunden(p.schrift.log), mitschrift);
        QCOMPARE(verbunden(p.uhr.log), uhr);
        // Fails the row with the source's own message if the scripted source reports an error.
        QVERIFY2(!p.zufall.fehler(), p.zufall.fehlerText().c_str());
    }

    // The caption of "Start"/"weiter" follows the first press, and the ticks
    // count from it.
    void startUndTakte()
    {
        Probe p;
        QCOMPARE(p.ablauf.weiterText(), "Start");
        // Ticks in Ready are not counted.
        p.spiele("tt");
        QCOMPARE(p.ablauf.takte, 0);
        p.spiele("wttt");
        QCOMPARE(p.ablauf.weiterText(), "weiter");
        QCOMPARE(p.ablauf.takte, 3);
        p.spiele("z");
        QCOMPARE(p.ablauf.takte, 180);
        p.spiele("ttt");
        // Ticks after time is up still raise the count, here from 180 to 183; only "Neuer Test"
        // resets it to 0.
        QCOMPARE(p.ablauf.takte, 183);
        p.spiele("n");
        QCOMPARE(p.ablauf.takte, 0);
        QCOMPARE(p.ablauf.weiterText(), "Start");
    }

    // "OK" grades with the evaluator of the answer mode; counting closes the
    // mode, a hint leaves it.
    void antwortarten_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<int>("ausgang");
        QTest::addColumn<int>("art");
        QTest::newRow("gleichung richtig") << 1 << "y=2x+1" << int(Ausgang::Richtig) << int(Antwortart::Text);
        QTest::newRow("gleichung hinweis") << 1 << "y=3+2x" << int(Ausgang::Hinweis) << int(Antwortart::Text);
        QTest::newRow("zahl richtig") << 8 << "1,5" << int(Ausgang::Richtig) << int(Antwortart::Zahl);
        QTest::newRow("zahl falsch") << 8 << "2" << int(Ausgang::Falsch) << int(Antwortart::Zahl);
        QTest::newRow("zahl hinweis") << 8 << "abc" << int(Ausgang::Hinweis) << int(Antwortart::Zahl);
        QTest::newRow("zeichnung richtig") << 3 << "y = 2x+1" << int(Ausgang::Richtig) << int(Antwortart::Zeichnung);
        QTest::newRow("zeichnung falsch") << 3 << "y = x" << int(Ausgang::Falsch) << int(Antwortart::Zeichnung);
        QTest::newRow("keine zeichnung") << 3 << "" << int(Ausgang::Hinweis) << int(Antwortart::Zeichnung);
    }
    void antwortarten()
    {
        QFETCH(int, typ);
        QFETCH(QString, antwort);
        QFETCH(int, ausgang);
        QFETCH(int, art);
        std::array<bool, 11> an{};
        // Only the type under test is enabled, so the single slot always draws it.
        an[std::size_t(typ)] = true;
        Probe p(an);
        p.spiele("w");
        // The result is replaced after generation. The number type expects "3/2", so "1,5" is
        // right and "2" is wrong. The others expect "y = 2x+1", so "y=2x+1" matches despite the
        // spaces and "y=3+2x" is only a hint.
        p.aufgabe.ergebnis = typ == 8 ? "3/2" : "y = 2x+1";
        if (typ == 3)
            p.aufgabe.zeichnung = antwort.toStdString();
        QCOMPARE(int(p.ablauf.antwortart()), art);
        QCOMPARE(p.ablauf.zeichnungOffen(), typ == 3);

        const Urteil u = p.ablauf.ok(antwort.toStdString(), true);
        QCOMPARE(int(u.ausgang), ausgang);
        // Only a right or wrong outcome counts; a hint keeps the exercise open.
        const bool gezaehlt = Ausgang(ausgang) != Ausgang::Hinweis;
        QCOMPARE(p.ablauf.zustand, gezaehlt ? Zustand::Beantwortet : Zustand::Offen);
        // A counted outcome clears the number and drawing flags; after a hint they stay set, and a
        // drawing made so far is kept.
        QCOMPARE(p.aufgabe.zahlfrage, typ == 8 && !gezaehlt);
        QCOMPARE(p.aufgabe.zeichenfrage, typ == 3 && !gezaehlt);
        QCOMPARE(p.aufgabe.zeichnung.empty(), typ != 3 || gezaehlt || antwort.isEmpty());
        QCOMPARE(p.ablauf.zeichnungOffen(), typ == 3 && !gezaehlt);
        // "weiter" clears what the last exercise left
        p.aufgabe.genauerWert = 1.5;
        p.zufall.dazu({0, 2});
        p.ablauf.weiter();
        QVERIFY(std::isnan(p.aufgabe.genauerWert));
    }

    // One draw below typanzahl picks the slot; an empty list keeps the first
    // slot of the last one, a list never built gives no type.
    void gleichwahl_data()
    {
        // The Probe is built with types 1, 3 and 8 before each row's list replaces them, so the
        // empty row shows what a rebuilt empty list keeps.
        QTest::addColumn<std::vector<int>>("an");
        QTest::addColumn<int>("zug");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("grenze");
        QTest::newRow("start, erster") << std::vector<int>{1, 3, 8} << 0 << 1 << 3;
        QTest::newRow("start, letzter") << std::vector<int>{1, 3, 8} << 2 << 8 << 3;
        QTest::newRow("alle") << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 9 << 10 << 10;
        QTest::newRow("leer nach start") << std::vector<int>{} << 0 << 1 << 0;
    }
    void gleichwahl()
    {
        QFETCH(std::vector<int>, an);
        QFETCH(int, zug);
        QFETCH(int, typ);
        QFETCH(int, grenze);
        Probe p({false, true, false, true, false, false, false, false, true});
        std::array<bool, 11> liste{};
        for (int t : an)
            liste[std::size_t(t)] = true;
        p.ablauf.fragentypen(liste);
        QCOMPARE(p.ablauf.typanzahl, int(an.size()));
        // A fresh script supplies the slot draw, then 4 for the generator.
        p.zufall = Skriptzufall{zug, 4};
        p.ablauf.erzeugeFrage();
        QCOMPARE(p.aufgaben.typen, std::vector<int>{typ});
        // grenzen lists the bounds passed to Random: first the slot count, then 10 for the
        // generator. With an empty list the slot bound is 0.
        QCOMPARE(p.zufall.grenzen(), (std::vector<int>{grenze, 10}));
        // unrecorded
        QCOMPARE(verbunden(p.schrift.log), QStringLiteral("neu 300"));
    }

    void keineListe()
    {
        Skriptzufall z{0};
        Gleichwahl w(&z);
        // A choice over a list that was never filled gives type 0.
        QCOMPARE(w.typ(Typliste{}, 0, z), 0);
        Skriptzufall aussen{12};
        Typliste t{};
        // Every slot holds 7, yet the scripted draw of 12 lies past the list, so still no type.
        t.fill(7);
        QCOMPARE(w.typ(t, 12, aussen), 0);   // past the slots
    }

    // A kind of test that gives each exercise its own source: the model asks
    // for it by number, counting anew in each test, and records its draws.
    void eigeneQuelleJeAufgabe()
    {
        struct JeAufgabe : Aufgabenwahl {
            std::vector<std::unique_ptr<Skriptzufall>> quellen;
            std::vector<int> nummern;
            Zufallsquelle& zufall(int nummer) override
            {
                nummern.push_back(nummer);
                // Each request makes a new source scripted as slot 0, then the exercise number, so
                // the record shows the number as the generator's draw.
                quellen.push_back(std::make_unique<Skriptzufall>(std::vector<int>{0, nummer}));
                return *quellen.back();
            }
            int typ(const Typliste& typen, int typanzahl, Zufallsquelle& z) override
            {
                // Slots start at index 1; with only type 7 enabled, slot 0 reads typen[1], which
                // is 7.
                return typen[std::size_t(z.Random(typanzahl)) + 1];
            }
        } wahl;
        Aufgabe a;
        Zeitbalken zeit;
        Probeaufgaben aufgaben(a);
        Probeuhr uhr;
        Probeschrift schrift;
        Ablauf ablauf(a, wahl, zeit, aufgaben, uhr, schrift);
        ablauf.fragentypen({false, false, false, false, false, false, false, true});
        ablauf.neuerTest();
        ablauf.weiter();
        // The second press grades exercise 1 as skipped and asks for source 2.
        ablauf.weiter();
        // A new test starts numbering again, so the next source is number 1 once more.
        ablauf.neuerTest();
        ablauf.weiter();
        QCOMPARE(wahl.nummern, (std::vector<int>{1, 2, 1}));
        QCOMPARE(verbunden(schrift.log), QStringLiteral("neu 300; erzeugt 7 [0,1]; gewertet 1 übersprungen; "
                                                        "erzeugt 7 [0,2]; neu 300; erzeugt 7 [0,1]"));
        // Each source is used up exactly: one slot draw and one generator draw.
        for (const auto& q : wahl.quellen)
            QCOMPARE(q->rest(), std::size_t(0));
    }

    // The time bar: 180 ticks over the test; without a time rule the clock
    // never starts and no tick ends the test.
    void zeitregeln_data()
    {
        QTest::addColumn<int>("sekunden");
        QTest::addColumn<int>("intervall");
        // Interval in ms is seconds × 1000 / 180, truncated: 600000 / 180 = 3333.33 gives 3333,
        // and 900000 / 180 gives 5000.
        QTest::newRow("5") << 300 << 1666;
        QTest::newRow("10") << 600 << 3333;
        QTest::newRow("15") << 900 << 5000;
    }
    void zeitregeln()
    {
        QFETCH(int, sekunden);
        QFETCH(int, intervall);
        Probe p;
        // The duration is set before neuerTest, which takes it over. Clearing first drops the
        // orders from the constructor's own new test.
        p.ablauf.testdauer = sekunden;
        p.uhr.log.clear();
        p.ablauf.neuerTest();
        QCOMPARE(verbunden(p.uhr.log), QStringLiteral("stelle %1; halte").arg(intervall));
        // Only the last record entry matters, since the constructor recorded "neu 300" before.
        QCOMPARE(verbunden(p.schrift.log).section("; ", -1), QStringLiteral("neu %1").arg(sekunden));
    }

    void ohneZeit()
    {
        Aufgabe a;
        Skriptzufall z;
        Gleichwahl wahl(&z);
        OhneZeit zeit;
        Probeaufgaben aufgaben(a);
        Probeuhr uhr;
        Probeschrift schrift;
        Ablauf ablauf(a, wahl, zeit, aufgaben, uhr, schrift);
        ablauf.fragentypen({false, true});
        ablauf.neuerTest();
        // Queues slot 0 and value 1, so the exercise is type 1.
        z.dazu({0, 1});
        ablauf.weiter();
        for (int i = 0; i < 1000; ++i)
            QVERIFY(!ablauf.takt());
        QCOMPARE(ablauf.zustand, Zustand::Offen);
        // Even after the first "weiter" the clock is never started: no "starte" follows.
        QCOMPARE(verbunden(uhr.log), QStringLiteral("stelle 0; halte"));
        QCOMPARE(ablauf.weiterText(), "weiter");
    }

    // A whole timed test of 5 minutes through the model alone: types 1, 3
    // and 8 in turn, right, wrong, a hint, a skip, and the time running out
    // with an exercise open.
    void ganzerTest()
    {
        Aufgabe a;
        Skriptzufall z;
        Gleichwahl wahl(&z);
        Zeitbalken zeit;
        Probeaufgaben aufgaben(a);
        Probeuhr uhr;
        Probeschrift schrift;
        Ablauf ablauf(a, wahl, zeit, aufgaben, uhr, schrift);
        QSignalSpy ende(&ablauf, &Ablauf::zeitUm);
        // Types 1, 3 and 8 fill slots 0, 1 and 2, so the first queued value of each pair picks
        // among them.
        ablauf.fragentypen({false, true, false, true, false, false, false, false, true});
        ablauf.neuerTest();
        int takte = 0;
        // warte keeps a running total of ticks, so the remaining wait can be worked out later.
        auto warte = [&](int n) {
            for (int i = 0; i < n; ++i, ++takte)
                QVERIFY(!ablauf.takt());
        };

        z.dazu({0, 4});   // type 1, y = 4x+1
        ablauf.weiter();
        QCOMPARE(QString::fromStdString(a.frage), "Aufgabe 1");
        warte(20);
        QCOMPARE(ablauf.ok("y=4x+1", true).ausgang, Ausgang::Richtig);
        warte(5);
        z.dazu({2, 7});   // type 8, 7
        ablauf.weiter();
        QVERIFY(a.zahlfrage);
        // An empty number answer is a hint, and the exercise stays open for the real answer.
        QCOMPARE(ablauf.ok("", true).ausgang, Ausgang::Hinweis);
        warte(30);
        // "7,0" is accepted for 7.
        QCOMPARE(ablauf.ok("7,0", true).ausgang, Ausgang::Richtig);
        z.dazu({1, 3});   // type 3, drawing y = 3x+1
        ablauf.weiter();
        QVERIFY(ablauf.zeichnungOffen());
        a.zeichnung = "y = -3x+1";
        warte(40);
        // The drawing "y = -3x+1" differs from "y = 3x+1", so the exercise is wrong even though
        // the text answer is empty.
        QCOMPARE(ablauf.ok("", true).ausgang, Ausgang::Falsch);
        z.dazu({0, 5});   // shown, then skipped
        ablauf.weiter();
        warte(10);
        // The fifth exercise is left open until the end.
        z.dazu({2, 1});
        ablauf.weiter();
        // The skip counts as graded: 2 right out of 4 graded, while 5 exercises were made.
        QCOMPARE(QString::fromStdString(ablauf.stand), "2 von 4");
        QCOMPARE(ablauf.fragenzahl, 5);

        // Ticks so far are 20 + 5 + 30 + 40 + 10 = 105, so 180 - 1 - 105 = 74 more reach one tick
        // before the end.
        warte(Zeitbalken::breite - 1 - takte);
        QCOMPARE(ablauf.zustand, Zustand::Offen);
        QCOMPARE(ende.count(), 0);
        // The 180th tick returns true and ends the test.
        QVERIFY(ablauf.takt());
        QCOMPARE(ablauf.zustand, Zustand::ZeitUm);
        QCOMPARE(ende.count(), 1);
        QCOMPARE(QString::fromStdString(ablauf.stand), "2 von 4");   // the open one is not counted
        QCOMPARE(ablauf.richtig, 2);
        QVERIFY(!ablauf.weiterAn());
        QVERIFY(!ablauf.okAn());
        QVERIFY(!ablauf.zeichnungOffen());
        // Later ticks return false, and the signal is not sent again.
        for (int i = 0; i < 50; ++i)
            QVERIFY(!ablauf.takt());
        QCOMPARE(ende.count(), 1);

        QCOMPARE(verbunden(schrift.log),
                 QStringLiteral("neu 300; erzeugt 1 [0,4]; gewertet 1 stimmt!; erzeugt 8 [2,7]; "
                                "gewertet 2 stimmt!; erzeugt 3 [1,3]; gewertet 3 falsch!; erzeugt 1 [0,5]; "
                                "gewertet 4 übersprungen; erzeugt 8 [2,1]; ende"));
        // The clock is started once, at the first "weiter", and never halted by the end itself.
        QCOMPARE(verbunden(uhr.log), QStringLiteral("stelle 1666; halte; starte"));
        QCOMPARE(aufgaben.typen, (std::vector<int>{1, 8, 3, 1, 8}));
        // Each of the five exercises drew twice: a slot below 3, then a value below 10.
        QCOMPARE(z.grenzen(), (std::vector<int>{3, 10, 3, 10, 3, 10, 3, 10, 3, 10}));
        QVERIFY2(!z.fehler(), z.fehlerText().c_str());
        // Every queued value has been used, so no press drew more or less than expected.
        QCOMPARE(z.rest(), std::size_t(0));

        ablauf.neuerTest();
        // A new test after the end returns to Ready with the score reset and "weiter" available.
        QCOMPARE(ablauf.zustand, Zustand::Bereit);
        QCOMPARE(QString::fromStdString(ablauf.stand), "0 von 0");
        QVERIFY(ablauf.weiterAn());
    }
};

QTEST_MAIN(TestAblauf)
#include "test_ablauf.moc"
