#pragma once

// A main window whose generators only note the call and leave a known
// exercise behind, so the window's own logic can be driven without chance.

#include "loesungsblatt.h"
#include "programm.h"
#include "tfm_loesung.h"
#include "tform1.h"
#include "tksys.h"
#include "tokbottomdlg.h"
#include "zufall.h"

#include <QCheckBox>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <string>

class Testfenster : public TForm1 {
public:
    QStringList aufrufe;
    std::string naechstesErgebnis = "y = 2x+1";
    std::string naechsteFrage;   // empty: "Aufgabe <nummer>"
    bool loesungSchreiben = false;   // the typed exercises write a worked solution
    int nummer = 0;

    void qtermablesen(int x, int y) override { neu(QStringLiteral("qtermablesen %1 %2").arg(x).arg(y)); }
    void qzeichnen(int x, int y) override
    {
        neu(QStringLiteral("qzeichnen %1 %2").arg(x).arg(y));
        zeichenfrage = true;
        zeichnung.clear();
        ks->punktzahl = 0;
    }
    void q2punkte() override { neu(QStringLiteral("q2punkte")); }
    void qparallele() override { neu(QStringLiteral("qparallele")); }
    void qsenkrechte() override { neu(QStringLiteral("qsenkrechte")); }
    void qwerte(bool ohneGraph) override
    {
        neu(QStringLiteral("qwerte %1").arg(ohneGraph ? "ohne" : "mit"));
        zahlfrage = true;
    }
    void qanwendung() override
    {
        neu(QStringLiteral("qanwendung"));
        zahlfrage = true;
    }

private:
    void neu(const QString& aufruf)
    {
        aufrufe << aufruf;
        ++nummer;
        frage = naechsteFrage.empty() ? "Aufgabe " + std::to_string(nummer) : naechsteFrage;
        ergebnis = naechstesErgebnis;
        if (loesungSchreiben && Fm_loesung)
            Fm_loesung->blatt.schreibeZeile("Lösung " + std::to_string(nummer));
    }
};

// The four windows with a Testfenster as the main window, shown.
struct Aufbau {
    Programm programm{std::make_unique<Testfenster>()};
    Testfenster& f = static_cast<Testfenster&>(*programm.Form1);

    explicit Aufbau(bool zeigen = true)
    {
        if (zeigen)
            programm.zeige();
    }

    // Enables exactly the given exercise types and rebuilds the list.
    void nurTypen(std::initializer_list<int> typen)
    {
        for (int t = 1; t <= 10; ++t)
            programm.OKBottomDlg->typBox(t)->setChecked(false);
        for (int t : typen)
            programm.OKBottomDlg->typBox(t)->setChecked(true);
        f.fragentypen();
    }
};
