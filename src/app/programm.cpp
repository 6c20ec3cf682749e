#include "programm.h"

#include "hilfemenue.h"
#include "historie.h"
#include "mitwachsen.h"
#include "symbol.h"
#include "tfm_loesung.h"
#include "tform1.h"
#include "tokbottomdlg.h"
#include "tokbottomdlg1.h"

#include <QGuiApplication>

Programm::Programm(std::unique_ptr<TForm1> hauptfenster)
{
    haupt = hauptfenster ? std::move(hauptfenster) : std::make_unique<TForm1>();
    auswahl = std::make_unique<TOKBottomDlg>();
    loesung = std::make_unique<TFm_loesung>();
    hinweise = std::make_unique<TOKBottomDlg1>();

    Form1 = haupt.get();
    OKBottomDlg = auswahl.get();
    Fm_loesung = loesung.get();
    OKBottomDlg1 = hinweise.get();

    // Every window, message boxes included, shows the program's icon.
    QGuiApplication::setWindowIcon(programmSymbol());

    Form1->OKBottomDlg = OKBottomDlg;
    Form1->Fm_loesung = Fm_loesung;
    Form1->OKBottomDlg1 = OKBottomDlg1;
    mitwachsenLassen(*Form1, *Fm_loesung);
    hilfemenueEinrichten(Form1, [] { return Historie::standardPfad(); });
}

// The main window goes first (members die in reverse order), so it never
// points at a window that is gone.
Programm::~Programm() = default;

void Programm::zeige()
{
    Form1->show();
}
