#include "uebenmenue.h"

#include "aufzeichnung.h"
#include "tform1.h"
#include "uebungswahl.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

class Ueben : public QObject {
public:
    explicit Ueben(TForm1& f) : QObject(&f), f(f)
    {
        // The free column right of the exercise text and the score.
        spalte = new QLabel(f.flaeche);
        spalte->setGeometry(624, 0, TForm1::flaecheBreite - 624 - 8, 368);
        spalte->setWordWrap(true);
        spalte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        spalte->setAccessibleName(QString::fromUtf8("Übung"));
        spalte->hide();
        nochmal = new QTimer(this);
        nochmal->setSingleShot(true);
        nochmal->setInterval(100);
        connect(nochmal, &QTimer::timeout, this, [this] { starte(); });
    }

    void starte()
    {
        stand = Lernstand{};
        // One test's exercises at a time: years of history never sit in
        // memory at once. While another program holds the file's lock each
        // try costs the window a few milliseconds; it says so and tries again.
        if (f.aufzeichnung) {
            std::vector<Testlauf> einer(1);
            const std::vector<Testlauf> alle = f.aufzeichnung->alleTests();
            bool gesperrt = f.aufzeichnung->lesenGesperrt();
            for (std::size_t i = 0; i < alle.size() && !gesperrt; ++i) {
                einer[0] = f.aufzeichnung->vollstaendig(alle[i]);
                gesperrt = f.aufzeichnung->lesenGesperrt();
                stand.ausTests(einer);
            }
            if (gesperrt) {
                spalte->setText(QString::fromUtf8("Verlauf wird geladen…"));
                spalte->setAccessibleDescription(spalte->text());
                spalte->show();
                nochmal->start();
                return;
            }
        }
        wahl = std::make_unique<Uebungswahl>(stand, f.zufallsquelle(),
                                             [] { return QDateTime::currentSecsSinceEpoch(); });
        f.ohneCode();
        f.ablauf.umstellen(*wahl, ohneZeit);
        f.neuerTest();
        zeige();
    }

    // Another test was chosen while the history was locked.
    void abbrechen()
    {
        nochmal->stop();
        zeige();
    }

    std::string grund() const
    {
        return wahl && f.ablauf.ohneZeit() && f.ablauf.gestartet ? wahl->grund() : std::string();
    }

    // The reason for the exercise shown and each enabled type's stage.
    void zeige()
    {
        if (nochmal->isActive())
            return;   // the column says the history is being read
        if (!wahl || !f.ablauf.ohneZeit()) {
            spalte->hide();
            return;
        }
        QString text = QString::fromStdString(grund());
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        for (int i = 1; i <= f.ablauf.typanzahl && i < int(f.ablauf.typen.size()); ++i) {
            const int typ = f.ablauf.typen[std::size_t(i)];
            const std::string stufe = stufentext(stand.stufe(typ));
            text += QString::fromStdString(kurzname(typ) + ": " + (stufe.empty() ? "neu" : stufe)) + '\n';
        }
        spalte->setText(text.trimmed());
        spalte->setAccessibleDescription(spalte->text());
        spalte->show();
    }

private:
    TForm1& f;
    QLabel* spalte;
    Lernstand stand;
    OhneZeit ohneZeit;
    std::unique_ptr<Uebungswahl> wahl;
    QTimer* nochmal;   // reads the history again
};

} // namespace

QAction* uebenEinrichten(TForm1& f)
{
    auto* ueben = new Ueben(f);
    f.aufgabengrund = [ueben] { return ueben->grund(); };
    QAction* eintrag = f.menuBar()->addAction(QString::fromUtf8("Ü&ben"));
    QObject::connect(eintrag, &QAction::triggered, ueben, [ueben] { ueben->starte(); });
    // After the window's own handlers: the column shows what they left.
    for (QPushButton* b : {f.bt_next, f.Bt_ok})
        QObject::connect(b, &QPushButton::clicked, ueben, [ueben] { ueben->zeige(); });
    for (QAction* a : {f.N5Minuten1, f.N10Minuten1, f.N15Minuten1, f.Schwierigkeitswahl1})
        QObject::connect(a, &QAction::triggered, ueben, [ueben] { ueben->abbrechen(); });
    return eintrag;
}
