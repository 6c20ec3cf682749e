/*
 * A fixed-size help dialog that shows sample line equations in the accepted input syntax, with a
 * rule about term order below them. The only button is OK, and nothing is read back from the
 * dialog afterwards.
 */
#include "tokbottomdlg1.h"

#include "schrift.h"

#include <QLabel>
#include <QPushButton>

TOKBottomDlg1::TOKBottomDlg1(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Eingabe von Geradengleichungen"));
    setFont(fensterSchrift());
    setFixedSize(313, 221);

    // These are fixed rectangles with wrapping, so text longer than its box is cut at the bottom
    // rather than enlarging the dialog.
    auto text = [this](const char* t, int x, int y, int b, int h) {
        auto* l = new QLabel(QString::fromUtf8(t), this);
        l->setGeometry(x, y, b, h);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    // Each example sits on a white, auto-filled field with black text, so it reads the same under
    // any palette, and is 89 x 25 px.
    auto beispiel = [this](const char* t, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(t), this);
        l->setGeometry(x, y, 89, 25);
        l->setFont(fensterSchrift(16));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        return l;
    };
    Label1 = text("Beispiele für die Eingabe von Geradengleichungen in Normalform:", 16, 16, 289, 25);
    Label2 = beispiel("y=-5/2x+2", 40, 56);
    Label3 = beispiel("y=2,5x+2", 152, 56);
    Label4 = beispiel("y=-x", 40, 96);
    Label5 = beispiel("x = -5", 152, 96);
    Label6 = text("Immer den x-Term zuerst eingeben, kein Malzeichen oder gemischte Zahlen "
                  "verwenden. Leerstellen sind erlaubt.",
                  16, 136, 289, 33);

    // OK is the default button, so Enter closes the dialog; Esc and the close box reject it, which
    // makes no difference here.
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(119, 188, 75, 25);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}
