#pragma once

// The window "Lösungsweg" that shows the sheet.

#include "loesungsblatt.h"

#include <QDialog>

class QPushButton;
class TImage;

class TFm_loesung : public QDialog {
    Q_OBJECT
public:
    explicit TFm_loesung(QWidget* parent = nullptr);

    // Image1 comes first: blatt writes on its canvas from construction on.
    TImage* Image1;
    QPushButton* Button1;
    Loesungsblatt blatt;

    void FormCreate();
    void Button1Click();

    // The sheet operations, as the rest of the program calls them.
    void loesche() { blatt.loesche(); }
    bool leer() const { return blatt.leer(); }

    // Shown modally with exec(); "ok" or the close box ends it, the content stays.

protected:
    void showEvent(QShowEvent* event) override;
};
