/*
 * Builds the teacher's dialog that turns the chosen exercise types, a test length and the choice
 * between same and own numbers into a test code. The constructor lays out one check box per type
 * and radio buttons for the length and the mode. It disables whatever the lab's Vorgaben do not
 * allow and adds a note when types or length are locked with a value. Every change calls
 * aktualisiere, which draws a new seed from neueSaat, encodes the current settings through
 * einstellung and testcodeSchreiben, and shows and announces the result. The copy button puts the
 * same code on the clipboard.
 */
#include "tcodeerstellen.h"

#include "schrift.h"
#include "tansage.h"
#include "tokbottomdlg.h"
#include "uebung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Passing the explicit length keeps any NUL bytes inside the std::string instead of ending the
// text there.
QString qt(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// "7KQ4-M2XD-R5TB" spoken character by character, group by group.
QString buchstabiert(const QString& code)
{
    // Splits at '-', separates each group's characters with blanks and the groups with ", ", so
    // "AB-CD" becomes "A B, C D" and a screen reader says the letters one by one instead of trying
    // to read a word.
    QStringList gruppen;
    for (const QString& g : code.split(QLatin1Char('-'))) {
        QStringList zeichen;
        for (QChar c : g)
            zeichen << QString(c);
        gruppen << zeichen.join(QLatin1Char(' '));
    }
    return gruppen.join(QStringLiteral(", "));
}

} // namespace

TCodeerstellen::TCodeerstellen(const TOKBottomDlg* auswahl, std::function<std::uint64_t()> neueSaat,
                               const Vorgaben& vorgaben, QWidget* parent)
    : QDialog(parent), neueSaat(std::move(neueSaat))
{
    // This text, followed by the lab's reason, becomes the tooltip and accessible description of
    // every type or length the lab does not allow.
    const QString nichtHier = QString::fromUtf8("An diesem Rechner nicht freigegeben. ") + vorgaben.grund;
    setWindowTitle(QStringLiteral("Testcode erstellen"));
    setObjectName(QStringLiteral("Codeerstellen"));
    setFont(fensterSchrift());

    // The boxes as the selection dialog groups them: under a heading, the
    // part of the type's name after it.
    auto* typbereich = new QGroupBox(QStringLiteral("Aufgabentypen"));
    auto* raster = new QGridLayout(typbereich);
    int zeileLinks = 0, zeileRechts = 0;
    QString letzteGruppe;
    // Types 8 and 9 come first. A name containing ": " goes into the left column under a heading
    // made of its prefix, so "A: b" gives the heading "A:" and the box "b". A name without ": "
    // goes into the right column. A heading is added only when the prefix differs from the one
    // before, so consecutive types with the same prefix share one heading.
    for (int t : {8, 9, 1, 2, 3, 4, 5, 6, 7, 10}) {
        const QString name = qt(typname(t));
        const qsizetype trenner = name.indexOf(QStringLiteral(": "));
        auto* box = new QCheckBox(trenner < 0 ? name : name.mid(trenner + 2));
        box->setAccessibleName(name);
        // The ticked state is copied from the selection dialog when one is given. A type the lab
        // forbids is then unticked and disabled anyway, so it never ends up in a code.
        if (auswahl && auswahl->typBox(t))
            box->setChecked(auswahl->typBox(t)->isChecked());
        if (!vorgaben.typErlaubt(t)) {
            box->setChecked(false);
            box->setEnabled(false);
            box->setToolTip(nichtHier);
            box->setAccessibleDescription(nichtHier);
        }
        // typen is indexed by type number; slot 0 stays null.
        typen[std::size_t(t)] = box;
        connect(box, &QCheckBox::toggled, this, [this] { aktualisiere(); });
        if (trenner < 0) {
            raster->addWidget(box, zeileRechts++, 2);
            continue;
        }
        if (name.left(trenner) != letzteGruppe) {
            letzteGruppe = name.left(trenner);
            raster->addWidget(new QLabel(letzteGruppe + QLatin1Char(':')), zeileLinks++, 0, 1, 2);
        }
        raster->addWidget(box, zeileLinks++, 1);
    }
    // Column 0 only indents the boxes under their headings. The stretching row below the longer
    // column keeps both columns at the top.
    raster->setColumnMinimumWidth(0, 16);
    raster->setRowStretch(std::max(zeileLinks, zeileRechts), 1);

    auto* dauerbereich = new QGroupBox(QStringLiteral("Testdauer"));
    auto* dauer = new QHBoxLayout(dauerbereich);
    rb_5 = new QRadioButton(QStringLiteral("5 Minuten"));
    rb_10 = new QRadioButton(QStringLiteral("10 Minuten"));
    rb_15 = new QRadioButton(QStringLiteral("15 Minuten"));
    auto* dauergruppe = new QButtonGroup(this);
    for (QRadioButton* r : {rb_5, rb_10, rb_15}) {
        dauer->addWidget(r);
        dauergruppe->addButton(r);
    }
    // Without a length from the lab, 10 minutes is checked. A lab length other than 5, 10 or 15
    // checks no button, and einstellung then reads 10.
    const int minuten = vorgaben.minuten.value_or(10);
    for (QRadioButton* r : {rb_5, rb_10, rb_15}) {
        const int m = r == rb_5 ? 5 : r == rb_10 ? 10 : 15;
        r->setChecked(m == minuten);
        if (!vorgaben.minutenErlaubt(m)) {
            r->setEnabled(false);
            r->setToolTip(nichtHier);
            r->setAccessibleDescription(nichtHier);
        }
    }

    auto* artbereich = new QGroupBox(QStringLiteral("Aufgaben"));
    auto* art = new QVBoxLayout(artbereich);
    rb_gleich = new QRadioButton(QString::fromUtf8("&Gleiche Aufgaben für alle"));
    rb_eigene = new QRadioButton(QString::fromUtf8("&Eigene Zahlen für jeden"));
    auto* artgruppe = new QButtonGroup(this);
    for (QRadioButton* r : {rb_gleich, rb_eigene}) {
        art->addWidget(r);
        artgruppe->addButton(r);
    }
    rb_gleich->setChecked(true);
    // aktualisiere runs only for the button that turns on. Switching within an exclusive group
    // also toggles the old button off, and reacting to both would draw two seeds and announce
    // twice.
    for (QRadioButton* r : {rb_5, rb_10, rb_15, rb_gleich, rb_eigene})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                aktualisiere();
        });

    auto* codetitel = new QLabel(QStringLiteral("Testcode:"));
    lb_code = new QLabel;
    lb_code->setObjectName(QStringLiteral("code"));
    // aktualisiere sets this large font again, because the hint shown when no type is ticked
    // switches the label to a smaller font.
    QFont gross = fensterSchrift(40, "Liberation Mono");
    gross.setBold(true);
    lb_code->setFont(gross);
    lb_code->setAlignment(Qt::AlignCenter);
    lb_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lb_code->setMinimumHeight(64);
    lb_code->setWordWrap(true);

    auto* knoepfe = new QDialogButtonBox;
    bt_kopieren = knoepfe->addButton(QStringLiteral("&Kopieren"), QDialogButtonBox::ActionRole);
    bt_schliessen = knoepfe->addButton(QString::fromUtf8("Schließen"), QDialogButtonBox::RejectRole);
    bt_kopieren->setDefault(true);
    // code() is computed from the current seed, so the clipboard holds exactly the code shown in
    // the label.
    connect(bt_kopieren, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(code());
        ansage->sage(QStringLiteral("Testcode kopiert."));
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    ansage = new TAnsage(this);

    auto* oben = new QHBoxLayout;
    oben->addWidget(typbereich, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(dauerbereich);
    rechts->addWidget(artbereich);
    rechts->addStretch();
    oben->addLayout(rechts);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(oben);
    // A lock is named only when it also has a value. For example, minutenGesperrt with minuten 15
    // gives "Festgelegt: die Testdauer von 15 Minuten. " followed by the lab's reason.
    QStringList fest;
    if (vorgaben.typenGesperrt && vorgaben.typen)
        fest << QString::fromUtf8("die Aufgabentypen");
    if (vorgaben.minutenGesperrt && vorgaben.minuten)
        fest << QString::fromUtf8("die Testdauer von %1 Minuten").arg(*vorgaben.minuten);
    if (!fest.isEmpty()) {
        lb_festgelegt = new QLabel(QString::fromUtf8("Festgelegt: ") + fest.join(QStringLiteral(", "))
                                   + QStringLiteral(". ") + vorgaben.grund);
        lb_festgelegt->setObjectName(QStringLiteral("festgelegt"));
        lb_festgelegt->setWordWrap(true);
        alles->addWidget(lb_festgelegt);
    }
    alles->addWidget(codetitel);
    alles->addWidget(lb_code);
    alles->addWidget(knoepfe);

    // This first call draws the opening seed and fills and announces the label.
    aktualisiere();
}

Testcode TCodeerstellen::einstellung() const
{
    Testcode c;
    // Types 1 to 10 are read from the boxes; slot 0 keeps its default from Testcode.
    for (int t = 1; t <= 10; ++t)
        c.typen[std::size_t(t)] = typen[std::size_t(t)]->isChecked();
    // Falls back to 10 when neither rb_5 nor rb_15 is checked, including when no button is checked
    // at all.
    c.minuten = rb_5->isChecked() ? 5 : rb_15->isChecked() ? 15 : 10;
    c.eigeneZahlen = rb_eigene->isChecked();
    c.saat = saat;
    return c;
}

QString TCodeerstellen::code() const
{
    // aktualisiere treats an empty result as "no type ticked".
    return QString::fromStdString(testcodeSchreiben(einstellung()));
}

// The code follows every change; without a type there is none to show.
void TCodeerstellen::aktualisiere()
{
    // A new code, a new seed: two codes from one opening share nothing.
    saat = neueSaat() % saatGrenze;
    // The seed is reduced to below saatGrenze by taking the remainder before it is encoded.
    const QString c = code();
    // Copying is possible only while there is a code to copy.
    bt_kopieren->setEnabled(!c.isEmpty());
    if (c.isEmpty()) {
        const QString text = QString::fromUtf8("Bitte mindestens einen Aufgabentyp ankreuzen.");
        lb_code->setFont(fensterSchrift(16));
        lb_code->setText(text);
        lb_code->setAccessibleName(text);
        ansage->sage(text);
        return;
    }
    QFont gross = fensterSchrift(40, "Liberation Mono");
    gross.setBold(true);
    lb_code->setFont(gross);
    lb_code->setText(c);
    // The accessible name and the copy button's description spell the code out group by group, the
    // same way the announcement does.
    lb_code->setAccessibleName(QStringLiteral("Testcode: ") + buchstabiert(c));
    bt_kopieren->setAccessibleDescription(QStringLiteral("Testcode: ") + buchstabiert(c));
    ansage->sage(QStringLiteral("Neuer Testcode: ") + buchstabiert(c));
}
