#pragma once

// The main window: the exercise, the picture, the answer field, the score and
// the time bar of a timed test. It is a view of the running test (Ablauf):
// it forwards the student's actions there and shows the state it is left in,
// and it applies the verdicts of the evaluators to its labels.

#include "ablauf.h"
#include "aufgabe.h"
#include "bewertung.h"
#include "codewahl.h"
#include "testcode.h"
#include "uebung.h"
#include "vorgaben.h"

#include <QMainWindow>

#include <cstdint>
#include <initializer_list>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TFm_loesung;
class TImage;
class TLabel;
class TOKBottomDlg;
class TOKBottomDlg1;
class Tksys;
class Zufallsquelle;
class Aufzeichnung;
class TAuswertung;
class TVerlauf;
class Mitwachsen;

class TForm1 : public QMainWindow, public Aufgabe {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Room under the menu bar for every component, the verdict with the
    // longest correct answer and the mistake's line under it included.
    static constexpr int flaecheBreite = 760;
    static constexpr int flaecheHoehe = 440;

    // Components (positions in the area under the menu bar).
    QWidget* flaeche;
    TImage* Image1;
    QPlainTextEdit* Memo1;
    TImage* im_zeit;
    QPushButton* bt_loesung;
    TLabel* lb_richtig;
    TLabel* Label1;
    QLineEdit* ed_antwort;
    QPushButton* Bt_ok;
    QPushButton* bt_next;
    TLabel* lb_bewertung;
    TLabel* lb_correct;
    TLabel* lb_fehler;         // the typical mistake, under the verdict
    QTimer* Timer1;

    QMenu* bungszeit1;
    QAction* N5Minuten1;
    QAction* N10Minuten1;
    QAction* N15Minuten1;
    QAction* Schwierigkeitswahl1;
    QAction* hilfe;
    // "Ansicht" -> "Mitwachsen" and what it switches (mitwachsen.cpp).
    QAction* Mitwachsen1 = nullptr;
    Mitwachsen* mitwachsen = nullptr;

    // Why the exercise shown was chosen (practice names it), or empty; the
    // screen reader hears it before the exercise.
    std::function<std::string()> aufgabengrund;

    // The other windows; set by the start-up once they exist.
    TOKBottomDlg* OKBottomDlg = nullptr;
    TFm_loesung* Fm_loesung = nullptr;
    TOKBottomDlg1* OKBottomDlg1 = nullptr;

private:
    // The window's parts of the running test: the generators on ks and the
    // sheet, the clock Timer1, the record for the history.
    class Erzeuger;
    class Zeitgeber;
    class Protokoll;
    std::unique_ptr<Aufgabenerzeuger> erzeuger;
    std::unique_ptr<Uhr> uhr;
    std::unique_ptr<Mitschrift> protokoll;
    std::unique_ptr<Mitschrift> protokollMachen();
    Gleichwahl gleichwahl;
    Zeitbalken zeitbalken;

public:
    // The running test (fragenzahl, typen, typanzahl, the score and the
    // ticks); the exercise itself (frage, ergebnis, zeichnung, zeichenfrage,
    // zahlfrage) is the window's Aufgabe, which the generators fill.
    Ablauf ablauf;
    // read under these names by the texts for assistive technology
    const bool& beantwortet = ablauf.beantwortet;
    const int& testdauer = ablauf.testdauer;
    std::unique_ptr<Tksys> ks;

    // Tests hand in a scripted source; the window keeps its own otherwise.
    void setzeZufall(Zufallsquelle& quelle)
    {
        gleichwahl.setzeQuelle(quelle);
        zufall = &quelle;
    }
    Zufallsquelle& zufallsquelle() { return *zufall; }

    // The button Enter clicks (when enabled).
    QPushButton* standardKnopf() const { return standard; }

    void FormCreate();
    void FormActivate();
    void neuerTest();
    void Neu1Click(QAction* Sender);
    void Timer1Timer();
    void bt_nextClick();
    void Bt_okClick();
    void bt_loesungClick();
    void hilfeClick();
    void Schwierigkeitswahl1Click();
    void Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A drawing exercise waits for its answer: only then does picking act.
    bool zeichnungOffen() const;

    void fragentypen();
    void erzeugeFrage();
    int zufallAuswahl(std::initializer_list<int> werte);

    using Antwortart = ::Antwortart;
    // Shows a verdict and, when it counts, closes the exercise.
    void urteilAnwenden(const Urteil& u, Antwortart art);

    // The generators of the exercise types.
    virtual void qtermablesen(int xteilung, int yteilung);
    virtual void qzeichnen(int xteilung, int yteilung);
    virtual void q2punkte();
    virtual void qparallele();
    virtual void qsenkrechte();
    virtual void qwerte(bool ohneGraph);
    virtual void qanwendung();

    // Keyboard and screen reader (tform1_zugang.cpp): the grid point under
    // the keyboard cursor, in divisions right of and above the origin.
    QPoint rasterCursor;
    // Space picks, arrows move the cursor; other keys go on.
    void bildTaste(QKeyEvent* event);
    // Brings the texts for assistive technology up to date with the window.
    void zugangAktualisieren();
    // Review and history of the tests (tform1_verlauf.cpp).
    QAction* Auswertung1;
    QAction* Verlauf1;
    std::unique_ptr<Aufzeichnung> aufzeichnung;
    TAuswertung* Auswertung = nullptr;     // made when first needed
    TVerlauf* VerlaufFenster = nullptr;
    // Keeps the tests in the history file at pfad (without this call, in memory only).
    void verlaufOeffnen(const QString& pfad);
    // The same once the window has been painted for the first time, or at the
    // first "Start" or "Verlauf" if that comes earlier.
    void verlaufOeffnenNachZeigen(const QString& pfad);
    void AuswertungClick();
    void VerlaufClick();
    // Tests from a code (tform1_code.cpp).
    QAction* Testcode1;           // "Mit Testcode…"
    QAction* TestcodeErstellen1;  // "Testcode erstellen…"
    QAction* Ueben1 = nullptr;    // "Üben"
    // The lab's settings as they hold here, every lock with its value.
    Vorgaben vorgaben;
    struct Codetest {
        Testcode einstellung;
        std::string code;         // as shown
        std::string schueler;
        std::string klasse;
    };
    std::optional<Codetest> codetest;   // the last test started from a code
    std::optional<Codewahl> codewahl;   // its choice, while the test uses it
    // A new test with the code's types and length; schuelersaat counts only
    // with "Eigene Zahlen".
    void codetestStarten(const Testcode& code, const std::string& schueler, const std::string& klasse,
                         std::uint64_t schuelersaat);
    // A test from a code runs and its time is not up.
    bool codetestLaeuft() const;
    // The next test is one without a code.
    void ohneCode();
    void TestcodeClick();
    void TestcodeErstellenClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Closes only once the history holds every counted exercise, or they
    // wait in its spool file, or the student chose to close anyway.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zugangEinrichten();
    void zugangTexte();
    class Zugangswache;
    std::shared_ptr<Zugangswache> zugangWache;   // shared: deleted where its class is known
    // What a screen reader announces when it happens (tform1_zugang.cpp).
    void sage(const QString& text);
    void ansageUrteil();
    void ansageAufgabe();
    void ansageZeitUm();
    void ansageCursor(bool gewaehlt);
    bool cursorMarkiert() const;
    void fokusZurueck();
    void verlaufEinrichten();
    void codemenueEinrichten();
    void codeSperreZeigen();
    void verlaufMelden(const QString& text);
    void verlaufBereitstellen();
    QString verlaufPfad;                  // the history still to be opened
    class Schliessen;
    Schliessen* schliessen = nullptr;     // the closing, while it waits for the history
    bool verlaufGesichert = false;        // the window may close

    void setzeStandard(QPushButton* knopf);
    void zeigeStand();
    void knoepfeZeigen();
    void zeitUmZeigen();
    bool blattLeer() const;

    std::unique_ptr<Zufallsquelle> eigenerZufall;
    Zufallsquelle* zufall = nullptr;   // the generators draw from it
    QPushButton* standard = nullptr;
    bool aktiviert = false;
};
