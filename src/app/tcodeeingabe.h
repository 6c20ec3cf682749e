#pragma once

// "Test mit Testcode": the student types the code from the board, a name and
// the class. A code that cannot be read, one outside the lab's locks, or a
// missing name keeps the dialog open with the reason; the class is
// remembered for the next time.

#include "testcode.h"
#include "vorgaben.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TAnsage;

class TCodeeingabe : public QDialog {
    Q_OBJECT
public:
    // vorgaben: the lab's settings as they hold here, locks with their values.
    explicit TCodeeingabe(QWidget* parent = nullptr, const Vorgaben& vorgaben = {});

    QLineEdit* ed_code;
    QLineEdit* ed_name;
    QLineEdit* ed_klasse;
    QLabel* lb_fehler;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // What was read, once accepted.
    const Testcode& code() const { return gelesen; }
    std::string schueler() const;
    std::string klasse() const;

    // Checks code and name first; closes only when both are fine.
    void accept() override;

private:
    void fehler(QLineEdit* feld, const QString& text);

    Testcode gelesen;
    Vorgaben vorgaben;
    TAnsage* ansage;
};

// The class typed last, kept in the user's settings.
QString gemerkteKlasse();
void klasseMerken(const QString& klasse);
