#pragma once

// The dialog "Eingabe von Geradengleichungen": examples of the answer syntax.

#include <QDialog>

class QLabel;
class QPushButton;

class TOKBottomDlg1 : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg1(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* OKBtn;
};
