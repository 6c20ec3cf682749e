/*
 * Builds the worksheet dialog from the selection dialog's type boxes and turns its fields into the
 * Blatteinstellung that both the PDF path and the print path start from. einstellung either reads
 * a typed code and copies its types back into the boxes, or writes a new code from the ticked
 * boxes and a fresh seed and puts it into the code field, so the next PDF or print repeats that
 * sheet until the field is cleared. Failures are reported in the label meldung. The menu entry
 * builds the dialog on the stack and runs it modally each time.
 */
#include "tarbeitsblatt.h"

#include "blattdruck.h"
#include "schrift.h"
#include "sicherdatei.h"
#include "tokbottomdlg.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <random>

TArbeitsblatt::TArbeitsblatt(const TOKBottomDlg& auswahl, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Arbeitsblatt erstellen"));
    setFont(fensterSchrift());
    // The default seed draws twice from the system random device, the first draw shifted 32 bits
    // up, and reduces the result below saatGrenze; tests replace neueSaat with a fixed function.
    neueSaat = [] {
        std::random_device quelle;
        return ((std::uint64_t(quelle()) << 32) | quelle()) % saatGrenze;
    };

    auto* aussen = new QVBoxLayout(this);
    auto* gruppe = new QGroupBox(QStringLiteral("Aufgabentypen"), this);
    auto* raster = new QGridLayout(gruppe);
    // Types run from 1 to 10: box t goes to row (t-1)%5 and column (t-1)/5, so types 1 to 5 fill
    // the first column and 6 to 10 the second; t=7 gives row 1, column 1. The array typen counts
    // from 0.
    for (int t = 1; t <= 10; ++t) {
        const QCheckBox* vorbild = auswahl.typBox(t);
        // The group's heading belongs to the caption here: the boxes stand
        // without their headings.
        const QString name = vorbild->accessibleName().isEmpty() ? vorbild->text() : vorbild->accessibleName();
        auto* c = new QCheckBox(name, gruppe);
        // The tick is copied once; the selection dialog is only read and never changed from here.
        c->setChecked(vorbild->isChecked());
        c->setAccessibleName(name);
        raster->addWidget(c, (t - 1) % 5, (t - 1) / 5);
        typen[std::size_t(t - 1)] = c;
    }
    aussen->addWidget(gruppe);

    auto* form = new QFormLayout;
    anzahl = new QSpinBox(this);
    anzahl->setRange(1, blattAnzahlMax);
    anzahl->setValue(10);
    versionen = new QSpinBox(this);
    versionen->setRange(1, blattVersionenMax);
    versionen->setValue(2);
    loesungswege = new QCheckBox(QString::fromUtf8("Lösungswege im Lösungsteil"), this);
    loesungswege->setChecked(true);
    titel = new QLineEdit(QStringLiteral("Arbeitsblatt"), this);
    titel->setMaxLength(80);
    code = new QLineEdit(this);
    code->setPlaceholderText(QStringLiteral("leer: ein neuer Code"));
    const std::pair<QWidget*, const char*> felder[] = {
        {anzahl, "Anzahl der Aufgaben"}, {versionen, "Anzahl der Versionen"}, {titel, "Titel"},
        {code, "Code"}};
    for (const auto& [feld, name] : felder) {
        form->addRow(QString::fromUtf8(name) + QStringLiteral(":"), feld);
        feld->setAccessibleName(QString::fromUtf8(name));
    }
    code->setAccessibleDescription(QString::fromUtf8(
        "Der Code aus der Fußzeile eines Arbeitsblatts erzeugt dasselbe Blatt wieder; leer gibt einen neuen."));
    form->addRow(QString(), loesungswege);
    loesungswege->setAccessibleName(loesungswege->text());
    aussen->addLayout(form);

    meldung = new QLabel(this);
    meldung->setWordWrap(true);
    meldung->setAccessibleName(QStringLiteral("Meldung"));
    aussen->addWidget(meldung);

    auto* knoepfe = new QHBoxLayout;
    bt_pdf = new QPushButton(QString::fromUtf8("Als &PDF speichern…"), this);
    bt_drucken = new QPushButton(QString::fromUtf8("&Drucken…"), this);
    bt_schliessen = new QPushButton(QString::fromUtf8("Schließen"), this);
    for (QPushButton* k : {bt_pdf, bt_drucken, bt_schliessen}) {
        // The ampersand only marks the mnemonic, so it is dropped from the accessible name:
        // "&Drucken…" becomes "Drucken…".
        k->setAccessibleName(QString(k->text()).remove(QLatin1Char('&')));
        knoepfe->addWidget(k);
    }
    bt_pdf->setDefault(true);
    aussen->addLayout(knoepfe);
    connect(bt_pdf, &QPushButton::clicked, this, [this] { pdfClick(); });
    connect(bt_drucken, &QPushButton::clicked, this, [this] { druckenClick(); });
    connect(bt_schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<Blatteinstellung> TArbeitsblatt::einstellung()
{
    Blatteinstellung e;
    e.anzahl = anzahl->value();
    e.versionen = versionen->value();
    e.loesungswege = loesungswege->isChecked();
    e.titel = titel->text().trimmed().toStdString();
    const QString text = code->text().trimmed();
    if (text.isEmpty()) {
        // e.code.typen is indexed by the type number itself and the boxes from 0, hence t against
        // t-1.
        for (int t = 1; t <= 10; ++t)
            e.code.typen[std::size_t(t)] = typen[std::size_t(t - 1)]->isChecked();
        // A new code sets eigeneZahlen exactly when more than one version is asked for; a typed
        // code without it is refused below for several versions.
        e.code.eigeneZahlen = e.versionen > 1;
        // The second % saatGrenze keeps a seed from a replaced neueSaat in range as well.
        e.code.saat = neueSaat() % saatGrenze;
        const std::string neu = testcodeSchreiben(e.code);
        // This branch takes an empty code as the sign that no type was ticked.
        if (neu.empty()) {
            meldung->setText(QString::fromUtf8("Bitte mindestens einen Aufgabentyp ankreuzen."));
            return std::nullopt;
        }
        // Shown, so the next PDF or print is this same sheet.
        code->setText(QString::fromStdString(neu));
    } else {
        const Codelesung l = testcodeLesen(text.toStdString());
        if (!l.ok()) {
            meldung->setText(QString::fromStdString(l.meldung));
            return std::nullopt;
        }
        e.code = l.code;
        // A typed code decides the types: the boxes are set to match it even when the version
        // check below then refuses the sheet.
        for (int t = 1; t <= 10; ++t)
            typen[std::size_t(t - 1)]->setChecked(e.code.typen[std::size_t(t)]);
        if (e.versionen > 1 && !e.code.eigeneZahlen) {
            meldung->setText(QString::fromUtf8(
                "Dieser Code gibt allen dieselben Aufgaben und reicht nur für eine Version. "
                "Für mehrere Versionen das Feld „Code“ leeren."));
            return std::nullopt;
        }
    }
    // Both branches end here with the code written again from e.code, so the message shows the
    // code that testcodeSchreiben gives for these settings.
    meldung->setText(QString::fromUtf8("Code des Blatts: ") + QString::fromStdString(testcodeSchreiben(e.code)));
    return e;
}

bool TArbeitsblatt::speichern(const QString& pfad)
{
    const std::optional<Blatteinstellung> e = einstellung();
    if (!e)
        return false;
    const QByteArray pdf = arbeitsblattPdf(*e);
    QString grund;
    // An empty PDF short-circuits the write, so grund stays empty and the message blames the PDF;
    // a failed write that leaves grund empty reads the same.
    if (pdf.isEmpty() || !sicherSchreiben(pfad, pdf, &grund)) {
        meldung->setText(QString::fromUtf8("Das Arbeitsblatt konnte nicht gespeichert werden: ")
                         + (grund.isEmpty() ? QString::fromUtf8("Das PDF ließ sich nicht erzeugen.") : grund));
        return false;
    }
    return true;
}

void TArbeitsblatt::pdfClick()
{
    // Checking first stops an invalid sheet before the file dialog; speichern calls einstellung
    // again, which now reads the code just put into the field and so yields the same sheet.
    if (!einstellung())
        return;
    const QString pfad = QFileDialog::getSaveFileName(this, QString::fromUtf8("Als PDF speichern"),
                                                      QStringLiteral("arbeitsblatt.pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!pfad.isEmpty() && speichern(pfad))
        meldung->setText(meldung->text() + QString::fromUtf8(" – gespeichert."));
}

void TArbeitsblatt::druckenClick()
{
    const std::optional<Blatteinstellung> e = einstellung();
    if (!e)
        return;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(QString::fromStdString(e->titel.empty() ? "Arbeitsblatt" : e->titel));
    QPrintDialog dialog(&drucker, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Blattdruck(*e, arbeitsblatt(*e)).drucke(drucker))
        meldung->setText(QString::fromUtf8("Der Drucker konnte nicht angesprochen werden."));
}

void arbeitsblattmenueEinrichten(QMainWindow* fenster, std::function<TOKBottomDlg*()> auswahl)
{
    QMenu* menue = fenster->menuBar()->addMenu(QStringLiteral("A&rbeitsblatt"));
    QAction* erstellen = menue->addAction(QString::fromUtf8("Arbeitsblatt &erstellen…"));
    // auswahl is asked each time the entry is chosen, so the dialog it returns may differ, or be
    // missing, from one use to the next.
    QObject::connect(erstellen, &QAction::triggered, fenster, [fenster, auswahl] {
        // Without the program's selection dialog its defaults give the ticks.
        TOKBottomDlg vorgabe;
        const TOKBottomDlg* a = auswahl();
        TArbeitsblatt dialog(a ? *a : vorgabe, fenster);
        dialog.exec();
    });
}
