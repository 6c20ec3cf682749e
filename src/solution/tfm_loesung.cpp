#include "tfm_loesung.h"

#include "sprechtext.h"
#include "timage.h"

#include <QFont>
#include <QPushButton>

TFm_loesung::TFm_loesung(QWidget* parent)
    : QDialog(parent),
      Image1(new TImage(409, 257, this)),
      Button1(new QPushButton(QStringLiteral("ok"), this)),
      blatt(Image1->Canvas)
{
    setWindowTitle(QString::fromUtf8("Lösungsweg"));
    QFont schrift(schriftfamilie("MS Sans Serif"));
    schrift.setPixelSize(TCanvas::pixelGroesse(8));
    setFont(schrift);
    // Outer size 435 x 300 on the old platform: its frame took 8 pixels of
    // the width and 27 of the height.
    resize(427, 273);
    move(43, 269);

    Image1->move(8, 8);
    Button1->setGeometry(352, 224, 49, 33);
    Button1->raise();   // it covers the sheet's lower right corner
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Image1->setAccessibleName(QString::fromUtf8("Lösungsweg"));
    Image1->setFocusPolicy(Qt::TabFocus);
    setTabOrder(Button1, Image1);

    FormCreate();
}

void TFm_loesung::showEvent(QShowEvent* event)
{
    // The sheet is a picture: a screen reader gets its text in words.
    const QString worte = QString::fromStdString(sprechtext(blatt.inWorten()));
    Image1->setAccessibleDescription(worte);
    Button1->setAccessibleDescription(worte);
    QDialog::showEvent(event);
}

void TFm_loesung::FormCreate()
{
    Image1->Canvas.Font.Name = "arial";
}

void TFm_loesung::Button1Click()
{
    accept();
}
