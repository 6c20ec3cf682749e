/*
 * Runs the dialog in which a student enters a test code, a name and a class, and keeps the class
 * in the user's settings between runs. The constructor builds the form and fills the class field
 * from gemerkteKlasse. accept first reads the code with testcodeLesen, then checks its types and
 * minutes against the lab's settings with codeAbgelehnt, then requires a name. On the first
 * failure it hands the field and the reason to fehler, which shows the reason, announces it and
 * focuses the field while the dialog stays open. Only when all three checks pass does it store the
 * code, remember the class and close.
 */
#include "tcodeeingabe.h"

#include "schrift.h"
#include "tansage.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Each call opens a new QSettings in user scope with the same organisation and application name,
// so gemerkteKlasse and klasseMerken read and write one store.
QSettings benutzereinstellungen()
{
    return QSettings(QSettings::UserScope, QStringLiteral("linearo"), QStringLiteral("linearo"));
}

const QString klassenschluessel = QStringLiteral("Testcode/klasse");

} // namespace

QString gemerkteKlasse()
{
    // Gives an empty string when nothing has been stored yet, because toString of an invalid
    // QVariant is empty.
    return benutzereinstellungen().value(klassenschluessel).toString();
}

void klasseMerken(const QString& klasse)
{
    benutzereinstellungen().setValue(klassenschluessel, klasse);
}

TCodeeingabe::TCodeeingabe(QWidget* parent, const Vorgaben& vorgaben) : QDialog(parent), vorgaben(vorgaben)
{
    setWindowTitle(QStringLiteral("Test mit Testcode"));
    setObjectName(QStringLiteral("Codeeingabe"));
    setFont(fensterSchrift());

    auto* hinweis = new QLabel(QString::fromUtf8(
        "Gib den Testcode ein, den deine Lehrerin oder dein Lehrer dir nennt, dazu deinen Namen "
        "und deine Klasse."));
    hinweis->setWordWrap(true);

    ed_code = new QLineEdit;
    ed_code->setMaxLength(40);
    QFont gross = fensterSchrift(20);
    ed_code->setFont(gross);
    ed_code->setPlaceholderText(QStringLiteral("z. B. 7KQ4-M2XD-R5TB"));
    ed_name = new QLineEdit;
    ed_name->setMaxLength(80);
    ed_klasse = new QLineEdit;
    ed_klasse->setMaxLength(20);
    ed_klasse->setText(gemerkteKlasse());

    auto* felder = new QFormLayout;
    // Each row gets a label whose '&' mnemonic jumps to its field. The accessible name is the
    // label text without the '&' and without the trailing colon, so "&Testcode:" becomes
    // "Testcode".
    auto zeile = [felder](const char* text, QLineEdit* feld) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(feld);
        felder->addRow(l, feld);
        QString name = l->text().remove(QLatin1Char('&'));
        name.chop(1);   // the colon
        feld->setAccessibleName(name);
    };
    zeile("&Testcode:", ed_code);
    zeile("&Name:", ed_name);
    zeile("&Klasse:", ed_klasse);

    lb_fehler = new QLabel;
    lb_fehler->setObjectName(QStringLiteral("fehler"));
    lb_fehler->setWordWrap(true);
    lb_fehler->setStyleSheet(QStringLiteral("color: #c00000"));
    lb_fehler->hide();

    auto* knoepfe = new QDialogButtonBox;
    OKBtn = knoepfe->addButton(QStringLiteral("Test starten"), QDialogButtonBox::AcceptRole);
    CancelBtn = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    OKBtn->setDefault(true);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &TCodeeingabe::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &TCodeeingabe::reject);

    ansage = new TAnsage(this);

    auto* alles = new QVBoxLayout(this);
    alles->addWidget(hinweis);
    alles->addLayout(felder);
    alles->addWidget(lb_fehler);
    alles->addWidget(knoepfe);
    setMinimumWidth(460);
}

std::string TCodeeingabe::schueler() const
{
    // simplified trims both ends and folds inner runs of whitespace into one blank, so a name made
    // only of spaces comes back empty and accept refuses it.
    return ed_name->text().simplified().toStdString();
}

std::string TCodeeingabe::klasse() const
{
    return ed_klasse->text().simplified().toStdString();
}

// Shown under the fields and said at once; the field with the fault gets the
// focus and carries the reason, so it is heard again on coming back to it.
void TCodeeingabe::fehler(QLineEdit* feld, const QString& text)
{
    lb_fehler->setText(text);
    lb_fehler->show();
    // A wrapped text does not raise a window's minimum height: grow by hand,
    // or the fields are squeezed and the reason cut off.
    layout()->activate();
    const int hoehe = layout()->totalHeightForWidth(width());
    if (hoehe > height())
        resize(width(), hoehe);
    // Only the code and name fields ever get a reason. The field that is not at fault is cleared,
    // so a reason left over from an earlier failure is not read out on the wrong field.
    for (QLineEdit* f : {ed_code, ed_name})
        f->setAccessibleDescription(f == feld ? text : QString());
    feld->setFocus();
    // With the faulty entry selected, the student can type over it at once.
    feld->selectAll();
    ansage->sage(text);
}

void TCodeeingabe::accept()
{
    // The order of the checks decides which reason is shown: an unreadable code first, then a code
    // the lab forbids, then a missing name.
    const Codelesung l = testcodeLesen(ed_code->text().toStdString());
    if (!l.ok()) {
        fehler(ed_code, QString::fromStdString(l.meldung));
        return;
    }
    if (const auto grund = codeAbgelehnt(vorgaben, l.code.typen, l.code.minuten)) {
        fehler(ed_code, *grund);
        return;
    }
    if (schueler().empty()) {
        fehler(ed_name, QString::fromUtf8("Bitte gib deinen Namen ein."));
        return;
    }
    // gelesen is set only here, so code() returns a default Testcode until an accept succeeds. The
    // class is stored even when it is empty.
    gelesen = l.code;
    klasseMerken(QString::fromStdString(klasse()));
    QDialog::accept();
}
